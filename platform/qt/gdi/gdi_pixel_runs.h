// Painting runs of pixels (from gdi_line_raster.h) in one colour (internal to platform/qt/).
#pragma once

#include <QColor>
#include <QLine>
#include <vector>

#include "platform/qt/gdi/gdi_painter.h"

namespace qtplatform {

// Paints the runs, already clipped to the device, in the pen's colour. On a plain 32-bit
// image with no transformation and at most a rectangular clip set on the painter, the pixels
// are written straight into the image, which is what the raster engine would do for these
// runs, at a fraction of its cost per run; otherwise they go through the painter.
void paintRuns(SharedPainter& shared, const std::vector<QLine>& runs, QColor colour);

}  // namespace qtplatform
