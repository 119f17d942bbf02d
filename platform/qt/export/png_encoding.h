// PNG encoding made for drawings: every row with the "Up" filter (a row that repeats the one
// above, as most rows of a graph do, becomes zeros) and the fastest deflate level. Lossless,
// read by every PNG reader; several times faster than a general encoder that tries every
// filter on every row, at a size much the same for pictures of lines and text.
#pragma once

#include <QByteArray>
#include <QImage>

namespace qtplatform {

// 8-bit RGB, or RGBA when the image has an alpha channel; empty for a null image.
QByteArray encodePng(const QImage& image);

}  // namespace qtplatform
