// Painting runs of pixels (from gdi_line_raster.h) in one colour (internal to platform/qt/).
#pragma once

#include <QColor>
#include <QLine>
#include <vector>

#include "platform/qt/gdi/gdi_painter.h"

class QImage;

namespace qtplatform {

// The image to write into and the part of it that may be written (the image, or a
// rectangular clip of the painter): a plain 32-bit image with no transformation, opacity or
// composition of the painter's own. nullptr when the painter must do the work.
QImage* directTarget(SharedPainter& shared, QRect* bounds);

// Paints the runs, already clipped to the device, in the pen's colour. On a plain 32-bit
// image with no transformation and at most a rectangular clip set on the painter, the pixels
// are written straight into the image, which is what the raster engine would do for these
// runs, at a fraction of its cost per run; otherwise they go through the painter.
// On an image with a device pixel ratio (a HiDPI window) each logical pixel of the runs fills
// the block of image pixels it covers.
void paintRuns(SharedPainter& shared, const std::vector<QLine>& runs, QColor colour);

// The same for runs in the image's own pixels (with a device pixel ratio, finer than the
// logical ones the GDI calls draw in).
void paintDeviceRuns(SharedPainter& shared, const std::vector<QLine>& runs, QColor colour);

}  // namespace qtplatform
