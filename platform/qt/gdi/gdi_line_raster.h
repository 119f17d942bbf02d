// Where Win32 puts the pixels of a one-pixel line (internal to platform/qt/). Qt's own
// aliased lines leave out whichever end is further right or down, so lines drawn leftward
// or upward and the peaks of polylines would come out one pixel off; these helpers place
// the pixels the Win32 way: from the start point toward the end point, the end left out.
#pragma once

#include <QLine>
#include <QLineF>
#include <QPoint>
#include <QRect>
#include <vector>

namespace qtplatform {

// Appends the pixels of the line from `from` to `to` (excluding `to`) that lie inside clip,
// as runs of pixels on one row or column. Each run is a QLine from its first pixel to one
// past its last, going right or down, which Qt's one-pixel aliased lines draw exactly.
// The work is bounded by clip, however far away the end points are.
void appendLineRuns(QPoint from, QPoint to, const QRect& clip, std::vector<QLine>& runs);

// Cuts the segment down to its part inside bounds; false when nothing of it is inside.
// For vector devices (printers), whose engines do not cope with coordinates near 2^31.
bool clipSegment(QLineF& segment, const QRectF& bounds);

}  // namespace qtplatform
