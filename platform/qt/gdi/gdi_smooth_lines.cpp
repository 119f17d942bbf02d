#include "platform/qt/gdi/gdi_smooth_lines.h"

#include <QImage>
#include <algorithm>
#include <cmath>

#include "platform/qt/gdi/gdi_line_raster.h"
#include "platform/qt/gdi/gdi_pixel_runs.h"

namespace qtplatform {
namespace {

struct Target {
    uchar* bits;
    qsizetype stride;
    QRect bounds;
    int red, green, blue;
};

// Mixes the colour into the pixel by coverage (0 to 1).
inline void blend(const Target& t, int x, int y, double coverage) {
    if (coverage <= 0 || !t.bounds.contains(x, y)) return;
    const int a = coverage >= 1 ? 256 : int(coverage * 256);
    QRgb* pixel = reinterpret_cast<QRgb*>(t.bits + y * t.stride) + x;
    const QRgb old = *pixel;
    const int r = qRed(old) + (((t.red - qRed(old)) * a) >> 8);
    const int g = qGreen(old) + (((t.green - qGreen(old)) * a) >> 8);
    const int b = qBlue(old) + (((t.blue - qBlue(old)) * a) >> 8);
    *pixel = qRgb(r, g, b);
}

// How much of the pixel [cell - 0.5, cell + 0.5] the span [low, high] covers.
inline double overlap(int cell, double low, double high) {
    return std::min(high, cell + 0.5) - std::max(low, cell - 0.5);
}

// One segment, its end left out. Along its major axis it steps one pixel at a time; across it
// the line is half * (its length / its major extent) thick on either side of its centre.
void paintSegment(const Target& t, double x0, double y0, double x1, double y1, double half) {
    const double dx = x1 - x0, dy = y1 - y0;
    const bool steep = std::fabs(dy) > std::fabs(dx);
    const double major = steep ? dy : dx;
    if (major == 0) return;
    const double slope = (steep ? dx : dy) / major;
    const double across = half * std::sqrt(1 + slope * slope);
    const double start = steep ? y0 : x0, end = steep ? y1 : x1;
    const double minor0 = steep ? x0 : y0;
    const int first = int(std::lround(start));
    const int last = int(std::lround(end));
    const int step = last > first ? 1 : -1;
    // Only the cells inside the image along the major axis.
    const int lowLimit = steep ? t.bounds.top() : t.bounds.left();
    const int highLimit = steep ? t.bounds.bottom() : t.bounds.right();
    for (int cell = first; cell != last; cell += step) {
        if (cell < lowLimit || cell > highLimit) continue;
        const double centre = minor0 + (cell - start) * slope;
        const double low = centre - across, high = centre + across;
        for (int c = int(std::floor(low + 0.5)); c <= int(std::floor(high + 0.5)); ++c) {
            if (steep) blend(t, c, cell, overlap(c, low, high));
            else blend(t, cell, c, overlap(c, low, high));
        }
    }
}

}  // namespace

bool paintSmoothSegments(SharedPainter& shared, const POINT* points, int count, int unitsPerPixel, int width,
                         QColor colour) {
    QRect bounds;
    QImage* image = directTarget(shared, &bounds);
    if (!image) return false;
    // The painter writes into this same buffer; constBits does not detach it from the engine.
    Target target{const_cast<uchar*>(image->constBits()), image->bytesPerLine(), bounds, colour.red(),
                  colour.green(), colour.blue()};
    const double half = std::max(width, 1) / 2.0;
    const double slack = half + 2;
    const QRectF reach(bounds.left() - slack, bounds.top() - slack, bounds.width() + 2 * slack,
                       bounds.height() + 2 * slack);
    for (int i = 0; i + 1 < count; ++i) {
        const double unit = 1.0 / unitsPerPixel;
        QLineF segment(points[i].x * unit, points[i].y * unit, points[i + 1].x * unit, points[i + 1].y * unit);
        const bool whole = reach.contains(segment.p1()) && reach.contains(segment.p2());
        // A segment cut at the edge of the reach keeps its slope; its cut end lies off the image.
        if (!whole && !clipSegment(segment, reach)) continue;
        paintSegment(target, segment.x1(), segment.y1(), segment.x2(), segment.y2(), half);
    }
    return true;
}

}  // namespace qtplatform
