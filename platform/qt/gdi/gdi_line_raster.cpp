// Win32 line pixels: pixel i of a line with major-axis length n and minor-axis offset a lies
// at major offset i and minor offset floor((2·i·a + n) / 2n), i = 0 .. n-1 (rounded to the
// nearest row, halves away from the start). Clipping finds the first and last i inside the
// clip rectangle exactly, in 128-bit arithmetic, so lines to points far outside cost nothing.
#include "platform/qt/gdi/gdi_line_raster.h"

#include <algorithm>
#include <cstdint>

namespace qtplatform {
namespace {

using Wide = __int128;

Wide floorDiv(Wide a, Wide b) {  // b > 0
    Wide q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}
Wide ceilDiv(Wide a, Wide b) {
    return -floorDiv(-a, b);
}  // b > 0

}  // namespace

void appendLineRuns(QPoint from, QPoint to, const QRect& clip, std::vector<QLine>& runs) {
    if (clip.isEmpty()) return;
    const int64_t dx = int64_t(to.x()) - from.x();
    const int64_t dy = int64_t(to.y()) - from.y();
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const int64_t n = xMajor ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
    if (n == 0) return;  // a line to its own start draws nothing
    const int64_t a = xMajor ? (dy < 0 ? -dy : dy) : (dx < 0 ? -dx : dx);
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t major0 = xMajor ? from.x() : from.y();
    const int64_t minor0 = xMajor ? from.y() : from.x();

    int64_t first = 0, last = n - 1;
    int64_t q = 0, remainder = n;  // q(0) = 0, (2·0·a + n) mod 2n = n
    if (!clip.contains(from) || !clip.contains(to)) {
        const int64_t majorLow = xMajor ? clip.left() : clip.top();
        const int64_t majorHigh = xMajor ? clip.right() : clip.bottom();
        const int64_t minorLow = xMajor ? clip.top() : clip.left();
        const int64_t minorHigh = xMajor ? clip.bottom() : clip.right();
        // i range from the major axis: major0 + majorStep·i within [majorLow, majorHigh].
        if (majorStep > 0) {
            first = std::max(first, majorLow - major0);
            last = std::min(last, majorHigh - major0);
        } else {
            first = std::max(first, major0 - majorHigh);
            last = std::min(last, major0 - majorLow);
        }
        if (first > last) return;
        // q range from the minor axis: minor0 + minorStep·q within [minorLow, minorHigh].
        const Wide qLow = minorStep > 0 ? minorLow - minor0 : minor0 - minorHigh;
        const Wide qHigh = minorStep > 0 ? minorHigh - minor0 : minor0 - minorLow;
        const Wide twoN = Wide(2) * n;
        if (a == 0) {
            if (qLow > 0 || qHigh < 0) return;
        } else {
            // q(i) >= qLow <=> 2·i·a + n >= 2n·qLow;  q(i) <= qHigh <=> 2·i·a + n < 2n·(qHigh + 1)
            first = int64_t(std::max<Wide>(first, ceilDiv(twoN * qLow - n, Wide(2) * a)));
            last = int64_t(std::min<Wide>(last, ceilDiv(twoN * (qHigh + 1) - n, Wide(2) * a) - 1));
        }
        if (first > last) return;
        const Wide numerator = Wide(2) * first * a + n;
        q = int64_t(numerator / twoN);
        remainder = int64_t(numerator % twoN);
    }

    // Walk i = first .. last with the remainder of (2·i·a + n) / 2n kept incrementally, and
    // close a run whenever the minor coordinate moves on.
    const int64_t twoA = 2 * a;
    const int64_t twoN = 2 * n;
    int64_t major = major0 + majorStep * first;
    int64_t runStart = major;
    auto closeRun = [&](int64_t runEnd, int64_t minorQ) {  // runEnd inclusive
        const int low = int(std::min(runStart, runEnd));
        const int high = int(std::max(runStart, runEnd));
        const int minor = int(minor0 + minorStep * minorQ);
        if (xMajor)
            runs.emplace_back(low, minor, high + 1, minor);
        else
            runs.emplace_back(minor, low, minor, high + 1);
    };
    for (int64_t i = first; i < last; ++i) {
        remainder += twoA;
        if (remainder >= twoN) {
            remainder -= twoN;
            closeRun(major, q);
            ++q;
            runStart = major + majorStep;
        }
        major += majorStep;
    }
    closeRun(major, q);
}

bool clipSegment(QLineF& segment, const QRectF& bounds) {
    // Liang-Barsky.
    double t0 = 0.0, t1 = 1.0;
    const double x0 = segment.x1(), y0 = segment.y1();
    const double dx = segment.dx(), dy = segment.dy();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - bounds.left(), bounds.right() - x0, y0 - bounds.top(),
                         bounds.bottom() - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    segment = QLineF(x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy);
    return true;
}

}  // namespace qtplatform
