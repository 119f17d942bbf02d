// The pixels of Ellipse for a one-pixel pen (internal to platform/qt/), as row runs in the
// format of gdi_line_raster.h: the outline is every pixel whose square the ellipse through
// the centres of the box's edge pixels crosses, so it is connected and touches all four sides
// of the box; the inside is what lies between the outline's left and right parts.
#pragma once

#include <QLine>
#include <QRect>
#include <vector>

namespace qtplatform {

// box: left, top, width, height in pixels (both 2 or more); only rows inside clip are made.
void appendEllipseRuns(const QRect& box, const QRect& clip, std::vector<QLine>& outline,
                       std::vector<QLine>& inside);

}  // namespace qtplatform
