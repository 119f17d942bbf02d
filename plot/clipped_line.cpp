#include "plot/clipped_line.h"

#include <cmath>
#include <limits>

namespace {
constexpr double infinity = std::numeric_limits<double>::infinity();

// A value in axis units; on a logarithmic axis values not above 0 lie below every row.
double unitsOf(const AxisScale& scale, double y) {
    if (scale.logarithmic && !(y > 0)) return std::isnan(y) ? y : -infinity;
    return toAxisUnits(scale, y);
}
}  // namespace

ClippedLine::ClippedLine(HDC hdc, const PlotLayout& layout, const AxisScale& yScale, bool finePoints, bool crossing)
    : hdc_(hdc),
      layout_(layout),
      yScale_(yScale),
      fine_(finePoints),
      crossing_(crossing),
      bottom_(axisUnitsAtStart(yScale)),
      top_(axisUnitsAtEnd(yScale)),
      usable_(layout.plotHeight > 0 && top_ > bottom_ && std::isfinite(top_ - bottom_)) {}

void ClippedLine::put(double column, double row) {
    const double scale = fine_ ? FINE_UNITS_PER_PIXEL : 1;
    POINT point{static_cast<LONG>(std::lround(column * scale)), static_cast<LONG>(std::lround(row * scale))};
    if (!fine_) point = POINT{static_cast<LONG>(std::lround(column)), static_cast<LONG>(std::trunc(row))};
    if (!points_.empty() && points_.back().x == point.x && points_.back().y == point.y) return;
    points_.push_back(point);
}

void ClippedLine::finish() {
    if (points_.size() >= 2) {
        if (fine_) PolylineFine(hdc_, points_.data(), static_cast<int>(points_.size()));
        else Polyline(hdc_, points_.data(), static_cast<int>(points_.size()));
    }
    points_.clear();
}

void ClippedLine::add(double column, double y) {
    if (!usable_) return;
    const double units = unitsOf(yScale_, y);
    if (std::isnan(units)) {
        finish();
        havePrevious_ = false;
        return;
    }
    const double frameBottom = layout_.height - layout_.margin;
    // The row of a point in axis units, along the frame's height.
    auto rowOf = [&](double u) {
        if (u == bottom_ || top_ == bottom_) return frameBottom;
        return rowOfAxisUnits(layout_, yScale_, u - bottom_);
    };
    const bool inside = units >= bottom_ && units <= top_;
    if (havePrevious_) {
        const double u0 = previousUnits_, c0 = previousColumn_;
        const bool wasInside = u0 >= bottom_ && u0 <= top_;
        // Where the segment from the previous point meets an edge (in axis units).
        auto columnAt = [&](double edge) {
            double t = (edge - u0) / (units - u0);
            if (!std::isfinite(t)) t = std::isinf(u0) ? 1 : 0;
            return c0 + t * (column - c0);
        };
        if (wasInside && !inside) {
            double edge = units > top_ ? top_ : bottom_;
            put(columnAt(edge), rowOf(edge));
            finish();
        } else if (!wasInside && inside) {
            double edge = u0 > top_ ? top_ : bottom_;
            put(columnAt(edge), rowOf(edge));
        } else if (!wasInside && !inside && crossing_ && (u0 > top_) != (units > top_) && std::isfinite(u0) &&
                   std::isfinite(units)) {
            double enter = u0 > top_ ? top_ : bottom_, leave = u0 > top_ ? bottom_ : top_;
            put(columnAt(enter), rowOf(enter));
            put(columnAt(leave), rowOf(leave));
            finish();
        }
    }
    if (inside) put(column, rowOf(units));
    havePrevious_ = true;
    previousColumn_ = column;
    previousUnits_ = units;
}
