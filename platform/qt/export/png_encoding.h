// PNG encoding made for drawings: an opaque picture of at most 256 colours (a graph without
// smoothed text, say) as palette indices, any other as 8-bit RGB or RGBA; every row unfiltered
// and deflated at the fastest level, in bands compressed side by side on the processors the
// process may use. Lossless and read by every PNG reader; many times faster than a general
// encoder that tries every filter on every row, at a size much the same for lines and text.
#pragma once

#include <QByteArray>
#include <QImage>

namespace qtplatform {

// Indexed when the image is opaque with at most 256 colours, else 8-bit RGB, or RGBA when the
// image has an alpha channel; empty for a null image.
QByteArray encodePng(const QImage& image);

}  // namespace qtplatform
