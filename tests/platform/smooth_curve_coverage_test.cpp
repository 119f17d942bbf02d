// Smooth curves on an image: a straight line handed over as a curve is, in many short
// segments between the pixels (PolylineFine), must shade every pixel by the share of it the
// line covers. Holes at the joins, thin spots, or joins blended twice all show up as pixels
// whose shade is off from the exact area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/testing.h"
#include "platform/win32.h"

namespace {

struct Point {
    double x, y;
};

// The area of the convex polygon after cutting away what lies where a*x + b*y > c.
std::vector<Point> cut(const std::vector<Point>& polygon, double a, double b, double c) {
    std::vector<Point> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        const double fp = a * p.x + b * p.y - c, fq = a * q.x + b * q.y - c;
        if (fp <= 0) out.push_back(p);
        if ((fp < 0) != (fq < 0) && fp != 0 && fq != 0) {
            const double t = fp / (fp - fq);
            out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
        }
    }
    return out;
}

double area(const std::vector<Point>& polygon) {
    double twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) / 2;
}

// The share of pixel (px, py), the square of side 1 about its centre, that lies within
// half of the line through `from` with direction (dx, dy) (a unit vector).
double exactCoverage(int px, int py, Point from, double dx, double dy, double half) {
    std::vector<Point> square{{px - 0.5, py - 0.5}, {px + 0.5, py - 0.5}, {px + 0.5, py + 0.5}, {px - 0.5, py + 0.5}};
    // The normal (-dy, dx): the band is |n . (p - from)| <= half.
    const double nx = -dy, ny = dx, offset = nx * from.x + ny * from.y;
    square = cut(square, nx, ny, offset + half);
    square = cut(square, -nx, -ny, -(offset - half));
    return square.size() < 3 ? 0 : area(square);
}

TEST(SmoothCurveCoverage, EveryPixelAlongAStraightCurveIsShadedByTheAreaItCovers) {
    const int size = 160;
    const Point centre{80.3, 79.6};
    const double length = 120;
    // Samples about a pixel apart, as across a wide frame, and a third of a pixel apart, as
    // across a small one; every curve width at every slope in steps of 7.5 degrees.
    for (int samples : {144, 400})
    for (int width = 1; width <= 3; ++width) {
        for (double degrees = 0; degrees < 180; degrees += 7.5) {
            SCOPED_TRACE(::testing::Message() << samples << " samples, width " << width << ", " << degrees << " degrees");
            const double radians = degrees * 3.14159265358979323846 / 180;
            const double dx = std::cos(radians), dy = std::sin(radians);
            const Point start{centre.x - dx * length / 2, centre.y - dy * length / 2};
            // The samples in sixteenths of a pixel, as the plot hands them over.
            std::vector<POINT> points;
            for (int i = 0; i < samples; ++i) {
                const double t = length * i / (samples - 1);
                points.push_back(POINT{static_cast<LONG>(std::lround((start.x + dx * t) * FINE_UNITS_PER_PIXEL)),
                                       static_cast<LONG>(std::lround((start.y + dy * t) * FINE_UNITS_PER_PIXEL))});
            }
            HDC dc = testing_hooks::createImageDC(size, size);
            ASSERT_NE(dc, nullptr);
            HPEN pen = CreatePen(PS_SOLID | PS_SMOOTH, width, RGB(0, 0, 255));
            HGDIOBJ old = SelectObject(dc, pen);
            ASSERT_TRUE(PolylineFine(dc, points.data(), samples));
            const auto image = testing_hooks::imagePixels(dc);
            int checked = 0;
            double worst = 0, worstExact = 0, worstShade = 0;
            int worstX = 0, worstY = 0;
            for (int py = 0; py < size; ++py) {
                for (int px = 0; px < size; ++px) {
                    // Away from the ends, where only the stroke's sides shape the pixels.
                    const double along = (px - centre.x) * dx + (py - centre.y) * dy;
                    if (std::fabs(along) > length / 2 - width - 3) continue;
                    const double exact = exactCoverage(px, py, centre, dx, dy, width / 2.0);
                    const double shade = (255 - GetRValue(image.at(px, py))) / 255.0;
                    if (std::fabs(shade - exact) > worst) {
                        worst = std::fabs(shade - exact);
                        worstX = px, worstY = py, worstExact = exact, worstShade = shade;
                    }
                    checked += exact > 0;
                }
            }
            EXPECT_LE(worst, 1.0 / 16) << "pixel " << worstX << "," << worstY << ": area " << worstExact << ", shade " << worstShade;
            EXPECT_GT(checked, 100);
            SelectObject(dc, old);
            DeleteObject(pen);
            testing_hooks::deleteImageDC(dc);
        }
    }
}

}  // namespace
