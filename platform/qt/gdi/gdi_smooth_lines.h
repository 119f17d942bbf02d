// Anti-aliased lines of PS_SMOOTH pens written straight into an image (internal to
// platform/qt/). Qt's own anti-aliased strokes cost many times what the sharp lines do; a
// curve of a thousand points is drawn here column by column (or row by row where it is
// steep), each pixel taking the share of it that the line covers.
#pragma once

#include <QColor>

#include "platform/qt/gdi/gdi_painter.h"
#include "platform/win32_gdi.h"

namespace qtplatform {

// The segments through points[0..count), width pixels wide, centred on the pixels the points
// name (in units of 1 / unitsPerPixel of a pixel); the last point is left out, as a sharp line
// leaves it. False (nothing drawn) when the device is not an image the pixels can be written
// into; the caller then draws with Qt.
bool paintSmoothSegments(SharedPainter& shared, const POINT* points, int count, int unitsPerPixel, int width,
                         QColor colour);

}  // namespace qtplatform
