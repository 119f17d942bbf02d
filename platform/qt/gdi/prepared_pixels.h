// A white picture made ahead on a thread of its own, for the next image DC of its size: its
// memory is faulted in and filled while the program starts, not when the drawing begins.
#pragma once

#include <QImage>

#include <memory>

namespace qtplatform {

// Starts making a white RGB32 picture of this size, when the process may run on more than one
// processor (on one the thread would only take turns with the start); a second call before
// the first picture was taken is ignored.
void preparePixels(int width, int height);

// The prepared picture when it has this size (waiting for it to be ready), else nullptr; a
// picture of another size is freed. Its pixels are what a new QImage filled white holds.
std::unique_ptr<QImage> takePreparedImage(int width, int height);

}  // namespace qtplatform
