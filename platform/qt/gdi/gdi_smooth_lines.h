// Anti-aliased lines of PS_SMOOTH pens between whole pixels (LineTo, Polyline: the lines of
// data sets), written straight into an image (internal to platform/qt/), column by column (or
// row by row where steep), each pixel taking the share of it that the line covers. Its
// segments are shaded one by one, which suits long segments; curves of many short segments
// between the pixels (PolylineFine) go to Qt's raster engine instead, whose one outline per
// polyline leaves no holes at the joins.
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
