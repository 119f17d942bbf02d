#include "plot/plane_path.h"

#include <cmath>
#include <limits>

namespace {

// The part of the segment from a to b inside the box (Liang-Barsky), as the fractions t0 <=
// t1 of the way along it; false when none of it is inside.
bool clipSegment(double left, double top, double right, double bottom, const PathPoint& a, const PathPoint& b,
                 double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    const double dx = b.column - a.column, dy = b.row - a.row;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.column - left, right - a.column, a.row - top, bottom - a.row};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) {
            if (r > t1) return false;
            if (r > t0) t0 = r;
        } else {
            if (r < t0) return false;
            if (r < t1) t1 = r;
        }
    }
    return t0 <= t1;
}

}  // namespace

PathPoint pathBreak() { return PathPoint{std::numeric_limits<double>::quiet_NaN(), 0}; }

std::vector<std::vector<POINT>> clipPathToFrame(const PlotLayout& layout, const std::vector<PathPoint>& path, bool fine) {
    std::vector<std::vector<POINT>> lines;
    const double left = layout.margin, right = layout.width - layout.margin;
    const double top = layout.margin, bottom = layout.height - layout.margin;
    if (!(right > left) || !(bottom > top)) return lines;
    const double scale = fine ? FINE_UNITS_PER_PIXEL : 1;
    std::vector<POINT> line;
    auto put = [&](double column, double row) {
        POINT point{static_cast<LONG>(std::lround(column * scale)), static_cast<LONG>(std::lround(row * scale))};
        if (!line.empty() && line.back().x == point.x && line.back().y == point.y) return;
        line.push_back(point);
    };
    auto finish = [&]() {
        if (line.size() >= 2) lines.push_back(line);
        line.clear();
    };
    for (std::size_t i = 1; i < path.size(); ++i) {
        const PathPoint& a = path[i - 1];
        const PathPoint& b = path[i];
        if (isBreak(a) || isBreak(b)) {
            finish();
            continue;
        }
        double t0 = 0, t1 = 0;
        if (!clipSegment(left, top, right, bottom, a, b, t0, t1)) {
            finish();
            continue;
        }
        const double dx = b.column - a.column, dy = b.row - a.row;
        if (t0 > 0) finish();  // it comes in from outside: a new line
        put(a.column + t0 * dx, a.row + t0 * dy);
        put(a.column + t1 * dx, a.row + t1 * dy);
        if (t1 < 1) finish();  // it leaves the frame
    }
    finish();
    return lines;
}

void drawPathInFrame(HDC hdc, const PlotLayout& layout, const std::vector<PathPoint>& path, bool fine) {
    for (const std::vector<POINT>& line : clipPathToFrame(layout, path, fine)) {
        if (fine) PolylineFine(hdc, line.data(), static_cast<int>(line.size()));
        else Polyline(hdc, line.data(), static_cast<int>(line.size()));
    }
}
