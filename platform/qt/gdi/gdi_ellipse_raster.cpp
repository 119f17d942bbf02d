// In pixel-centre coordinates the ellipse has its centre (cx, cy) = ((l + r - 1) / 2,
// (t + b - 1) / 2) and radii a = (w - 1) / 2, b = (h - 1) / 2. Row y's band [y - 1/2, y + 1/2]
// meets the right half of the curve between cx + hw(far) and cx + hw(near), hw(d) being the
// half width at distance d from cy; those columns are outline. The left half and the lower
// rows are mirror images, taken by integer reflection so the shape is exactly symmetric.
#include "platform/qt/gdi/gdi_ellipse_raster.h"

#include <algorithm>
#include <cmath>

namespace qtplatform {

void appendEllipseRuns(const QRect& box, const QRect& clip, std::vector<QLine>& outline,
                       std::vector<QLine>& inside) {
    const int l = box.left(), t = box.top();
    const int right = l + box.width() - 1, bottom = t + box.height() - 1;  // last column, row
    const double cx = (l + right) / 2.0, cy = (t + bottom) / 2.0;
    const double a = (box.width() - 1) / 2.0, b = (box.height() - 1) / 2.0;
    const int firstRow = std::max(t, clip.top()), lastRow = std::min(bottom, clip.bottom());
    auto halfWidth = [&](double distance) {
        const double ratio = distance / b;
        return ratio >= 1.0 ? 0.0 : a * std::sqrt(1.0 - ratio * ratio);
    };
    for (int y = firstRow; y <= lastRow; ++y) {
        const int upper = y <= cy ? y : t + bottom - y;  // the mirror row in the upper half
        const double nearest = std::max(0.0, cy - (upper + 0.5));
        const double farthest = cy - std::max(upper - 0.5, double(t));
        const int rightFirst =
            std::max(int(std::ceil(cx)), int(std::floor(cx + halfWidth(farthest) + 0.5)));
        const int rightLast =
            std::min(right, std::max(rightFirst, int(std::ceil(cx + halfWidth(nearest) - 0.5))));
        const int leftFirst = l + right - rightLast;  // mirror of rightLast
        const int leftLast = l + right - rightFirst;
        if (leftLast + 1 >= rightFirst) {  // the two halves meet: one run
            outline.emplace_back(leftFirst, y, rightLast + 1, y);
            continue;
        }
        outline.emplace_back(leftFirst, y, leftLast + 1, y);
        outline.emplace_back(rightFirst, y, rightLast + 1, y);
        inside.emplace_back(leftLast + 1, y, rightFirst, y);
    }
}

}  // namespace qtplatform
