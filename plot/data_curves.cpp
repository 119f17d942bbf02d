#include "plot/data_curves.h"

#include <string>

#include <cmath>
#include <utility>

#include "plot/auto_scale.h"
#include "plot/clipped_line.h"
#include "plot/data_reader.h"
#include "plot/draw_graph.h"
#include "plot/number_format.h"

namespace {

struct MappedPoint {
    int column;     // unclamped, invalidDeviceInt when not representable
    POINT lineEnd;  // column clamped to the frame's sides
};

MappedPoint mapPoint(const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale, double x, double y) {
    MappedPoint point;
    point.column = mapX(layout, xScale, x);
    int left = layout.margin;
    int right = layout.width - layout.margin;
    point.lineEnd.x = point.column < left ? left : point.column > right ? right : point.column;
    point.lineEnd.y = mapY(layout, yScale, y);
    return point;
}

void drawMarker(HDC hdc, const MappedPoint& point, int size, bool square) {
    if (point.column == invalidDeviceInt) return;
    long long left = static_cast<long long>(point.column) - size;
    long long right = static_cast<long long>(point.column) + size;
    long long top = static_cast<long long>(point.lineEnd.y) - size;
    long long bottom = static_cast<long long>(point.lineEnd.y) + size;
    // A column or row the device cannot take (a mapping that overflowed) gets no marker.
    if (left != clampToInt(left) || right != clampToInt(right)) return;
    if (top != clampToInt(top) || bottom != clampToInt(bottom)) return;
    if (square) Rectangle(hdc, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom));
    else Ellipse(hdc, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom));
}

// The line of a set too long for the buffer, in pieces of pointBufferSize points; each piece
// starts at the last point of the one before, so the line is unbroken.
void drawLongLine(HDC hdc, std::string_view set, int pairs, const PlotLayout& layout, const AxisScale& xScale,
                  const AxisScale& yScale, POINT* points) {
    DataReader reader(set);
    int filled = 0;
    for (int i = 0; i < pairs; ++i) {
        double x, y;
        reader.readPair(x, y);
        points[filled++] = mapPoint(layout, xScale, yScale, x, y).lineEnd;
        if (filled == pointBufferSize) {
            Polyline(hdc, points, filled);
            points[0] = points[filled - 1];
            filled = 1;
        }
    }
    if (filled > 1) Polyline(hdc, points, filled);
}

// The line of a set cut at the frame: each segment is cut at the frame's sides (in the axis
// units, where it is straight on the screen), and the clipped line cuts it at the top and the
// bottom; where a segment leaves the frame the line breaks and starts again where it comes back.
void drawLineCutAtFrame(HDC hdc, std::string_view set, int pairs, const PlotLayout& layout, const AxisScale& xScale,
                        const AxisScale& yScale) {
    ClippedLine line(hdc, layout, yScale, false, true);
    const double left = layout.margin, right = layout.width - layout.margin;
    auto unitsOf = [&](double y) { return yScale.logarithmic && !(y > 0) ? -HUGE_VAL : toAxisUnits(yScale, y); };
    DataReader reader(set);
    double c0 = 0, u0 = 0;
    for (int i = 0; i < pairs; ++i) {
        double x, y;
        reader.readPair(x, y);
        const double c1 = xScale.logarithmic && !(x > 0) ? std::nan("") : columnOfX(layout, xScale, x);
        const double u1 = unitsOf(y);
        if (i > 0) {
            if (std::isnan(c0) || std::isnan(c1) || std::max(c0, c1) < left || std::min(c0, c1) > right) {
                line.finish();
            } else {
                // The part of the segment between the sides, as fractions of it from its start.
                double from = 0, to = 1;
                if (c0 != c1) {
                    const double tLeft = (left - c0) / (c1 - c0), tRight = (right - c0) / (c1 - c0);
                    from = std::max(from, std::min(tLeft, tRight));
                    to = std::min(to, std::max(tLeft, tRight));
                }
                // A data point keeps the column its marker has (toDeviceInt truncates).
                auto at = [&](double t) {
                    const double units = t == 0 ? u0 : t == 1 ? u1 : u0 + t * (u1 - u0);
                    const double column = t == 0 ? std::trunc(c0) : t == 1 ? std::trunc(c1) : c0 + t * (c1 - c0);
                    return std::pair<double, double>{column, fromAxisUnits(yScale, units)};
                };
                if (from > 0) line.finish();
                // (A value not above 0 on a logarithmic axis comes back as 0, below every row.)
                auto [cs, ys] = at(from);
                line.add(cs, ys);
                auto [ce, ye] = at(to);
                line.add(ce, ye);
                if (to < 1) line.finish();
            }
        }
        c0 = c1;
        u0 = u1;
    }
    line.finish();
}

}  // namespace

void drawDataCurves(HDC hdc, const ItemList& sets, const PlotLayout& layout, const AxisScale& xScale,
                    const AxisScale& yScale, POINT* points, CurvePens* pens, bool cutAtFrame) {
    if (!curvesCanBeMapped(layout, xScale, yScale)) return;
    int markerSize = layout.plotWidth / 150;
    for (size_t s = 0; s < sets.items.size(); ++s) {
        std::string_view set = sets.items[s];
        if (pens != nullptr) pens->selectForCurve(static_cast<int>(s));
        int pairs = countDataPairs(set);
        DataReader reader(set);
        for (int i = 0; i < pairs; ++i) {
            double x, y;
            reader.readPair(x, y);
            MappedPoint point = mapPoint(layout, xScale, yScale, x, y);
            drawMarker(hdc, point, markerSize, s % 2 == 1);
            if (i < pointBufferSize) points[i] = point.lineEnd;
        }
        if (cutAtFrame) drawLineCutAtFrame(hdc, set, pairs, layout, xScale, yScale);
        else if (pairs > pointBufferSize) drawLongLine(hdc, set, pairs, layout, xScale, yScale, points);
        else if (pairs > 1) Polyline(hdc, points, pairs);
    }
}

void autoScaleY(const ItemList& sets, double xMin, double xMax, HWND owner, double& yMin, double& yMax) {
    yMin = 0;
    yMax = 0;
    std::string message = "The following points are\noutside the range of X:";
    bool listed = false;
    for (size_t s = 0; s < sets.items.size(); ++s) {
        std::string_view set = sets.items[s];
        int pairs = countDataPairs(set);
        DataReader reader(set);
        for (int i = 0; i < pairs; ++i) {
            double x, y;
            reader.readPair(x, y);
            // Only the first pair of the first set opens the range; when that set holds no
            // pair, the range grows from 0 to 0.
            if (s == 0 && i == 0) {
                yMin = y;
                yMax = y;
            }
            if (y > yMax) yMax = roundUpOneDigit(y);
            if (y < yMin) yMin = roundDownOneDigit(y);
            if ((x > xMax || x < xMin) && message.size() < 500) {
                char number[numberTextSize];
                message += '\n';
                message.append(number, static_cast<size_t>(formatFixed(x, number, sizeof number)));
                message += ' ';
                message.append(number, static_cast<size_t>(formatFixed(y, number, sizeof number)));
                listed = true;
            }
        }
    }
    if (listed && rangeWarningShown == 0) {
        rangeWarningShown = 1;
        MessageBoxA(owner, message.c_str(), "X Range Error", MB_OK);
    }
}
