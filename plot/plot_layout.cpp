#include "plot/plot_layout.h"

#include <algorithm>
#include <cmath>

#include "plot/axis_labels.h"
#include "plot/number_format.h"

int toDeviceInt(double value) {
    // Written as "inside" so that not-a-number fails the test.
    if (value > -2147483649.0 && value < 2147483648.0) return static_cast<int>(value);
    return invalidDeviceInt;
}

int computeMargin(int labelHeight, int labelCharWidth, double yMin, double yMax, int ySteps, int labelLimit) {
    int longest = 0;
    int count = std::min(ySteps, std::max(labelLimit, 1));
    double step = (yMax - yMin) / ySteps;
    // The texts measured are the labels' own: the same zero, and no overflow of the span.
    const long double spacing = linearLabelSpacing(yMin, yMax, ySteps);
    const bool spanOverflows = !std::isfinite(step) && std::isfinite(yMin) && std::isfinite(yMax);
    double value = yMin;
    char text[numberTextSize];
    for (int j = 0; j < count; ++j) {
        double shown = spanOverflows ? linearLabelValue(yMin, yMax, j, ySteps) : value;
        longest = std::max(longest, formatLabel(shown, spacing, text, sizeof text));
        value += step;
    }
    long long margin = (15LL * labelHeight) / 10 + static_cast<long long>(labelCharWidth) * (longest + 2);
    margin = std::max(margin, 4LL * labelHeight);
    return static_cast<int>(std::min<long long>(margin, 1 << 30));
}

void layOut(PlotLayout& layout, double yMin, double yMax, int ySteps) {
    layout.margin = computeMargin(layout.labelHeight, layout.labelCharWidth, yMin, yMax, ySteps, layout.height);
    layout.plotWidth = static_cast<int>(std::max<long long>(
        static_cast<long long>(layout.width) - 2LL * layout.margin, -(1LL << 30)));
    layout.plotHeight = static_cast<int>(std::max<long long>(
        static_cast<long long>(layout.height) - 2LL * layout.margin, -(1LL << 30)));
}

bool scaleIsUsable(const AxisScale& scale) {
    if (scale.logarithmic) return scale.decadeSpan > 0 && std::isfinite(scale.decadeSpan);
    double range = scale.maximum - scale.minimum;
    return std::isfinite(range) && range != 0;
}

bool curvesCanBeMapped(const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale) {
    return layout.plotWidth > 0 && layout.plotHeight > 0 && scaleIsUsable(xScale) && scaleIsUsable(yScale);
}

double columnToX(const PlotLayout& layout, const AxisScale& xScale, int column) {
    return xAtColumn(layout, xScale, static_cast<double>(column));
}

double xAtColumn(const PlotLayout& layout, const AxisScale& xScale, double column) {
    double offset = column - layout.margin;
    if (xScale.logarithmic)
        return std::pow(10.0, offset * xScale.decadeSpan / layout.plotWidth) * xScale.minimum;
    return (offset / layout.plotWidth) * (xScale.maximum - xScale.minimum) + xScale.minimum;
}

double yAtRow(const PlotLayout& layout, const AxisScale& yScale, double row) {
    double offset = (layout.height - layout.margin) - row;  // upward from the bottom edge
    if (yScale.logarithmic)
        return std::pow(10.0, offset * yScale.decadeSpan / layout.plotHeight) * yScale.minimum;
    return (offset / layout.plotHeight) * (yScale.maximum - yScale.minimum) + yScale.minimum;
}

namespace {
// log10(value / minimum), also where the quotient would overflow or underflow.
double decadesAbove(double value, double minimum) {
    double ratio = value / minimum;
    if (ratio > 0 && std::isfinite(ratio)) return std::log10(ratio);
    return std::log10(value) - std::log10(minimum);
}
}  // namespace

double columnOfX(const PlotLayout& layout, const AxisScale& xScale, double x) {
    // Not saturated: mapX tells columns the device cannot take by their conversion.
    if (xScale.logarithmic)
        return scaledOffset(decadesAbove(x, xScale.minimum), xScale.decadeSpan, layout.plotWidth) + layout.margin;
    return scaledOffset(x - xScale.minimum, xScale.maximum - xScale.minimum, layout.plotWidth) + layout.margin;
}

double rowOfY(const PlotLayout& layout, const AxisScale& yScale, double y) {
    if (yScale.logarithmic) return rowOfAxisUnits(layout, yScale, decadesAbove(y, yScale.minimum));
    return rowOfAxisUnits(layout, yScale, y - yScale.minimum);
}

double toAxisUnits(const AxisScale& scale, double value) {
    return scale.logarithmic ? std::log10(value) : value;
}

double fromAxisUnits(const AxisScale& scale, double units) {
    return scale.logarithmic ? std::pow(10.0, units) : units;
}

double axisUnitsAtStart(const AxisScale& scale) { return toAxisUnits(scale, scale.minimum); }

// A logarithmic axis ends at its last label, decadeSpan decades above the minimum.
double axisUnitsAtEnd(const AxisScale& scale) {
    return scale.logarithmic ? std::log10(scale.minimum) + scale.decadeSpan : scale.maximum;
}

double axisUnitsPerDeviceUnit(const PlotLayout& layout, const AxisScale& scale, bool vertical) {
    return (axisUnitsAtEnd(scale) - axisUnitsAtStart(scale)) / (vertical ? layout.plotHeight : layout.plotWidth);
}

bool insideFrame(const PlotLayout& layout, int x, int y) {
    long long m = layout.margin;
    return x >= m && x <= layout.width - m && y >= m && y <= layout.height - m;
}

int mapX(const PlotLayout& layout, const AxisScale& xScale, double x) {
    return toDeviceInt(columnOfX(layout, xScale, x));
}

int mapYFine(const PlotLayout& layout, const AxisScale& yScale, double y) {
    constexpr int units = 16;
    if (y > yScale.maximum || std::isnan(y)) return layout.margin * units;
    if (y < yScale.minimum) return (layout.height - layout.margin) * units;
    double row = rowOfY(layout, yScale, y);
    if (!std::isfinite(row)) return layout.margin * units;
    return clampToInt(std::llround(std::clamp(row * units, -9.0e18, 9.0e18)));
}

int mapY(const PlotLayout& layout, const AxisScale& yScale, double y) {
    if (y > yScale.maximum || std::isnan(y)) return layout.margin;
    if (y < yScale.minimum) return layout.height - layout.margin;
    return toDeviceInt(rowOfY(layout, yScale, y));
}
