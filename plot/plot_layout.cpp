#include "plot/plot_layout.h"

#include <algorithm>
#include <cmath>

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
    double value = yMin;
    char text[numberTextSize];
    for (int j = 0; j < count; ++j) {
        longest = std::max(longest, formatGeneral(value, text, sizeof text));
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
    double offset = static_cast<double>(column - layout.margin);
    if (xScale.logarithmic)
        return std::pow(10.0, offset * xScale.decadeSpan / layout.plotWidth) * xScale.minimum;
    return (offset / layout.plotWidth) * (xScale.maximum - xScale.minimum) + xScale.minimum;
}

int mapX(const PlotLayout& layout, const AxisScale& xScale, double x) {
    if (xScale.logarithmic)
        return toDeviceInt(std::log10(x / xScale.minimum) * layout.plotWidth / xScale.decadeSpan + layout.margin);
    return toDeviceInt((x - xScale.minimum) * layout.plotWidth / (xScale.maximum - xScale.minimum) + layout.margin);
}

int mapY(const PlotLayout& layout, const AxisScale& yScale, double y) {
    if (y > yScale.maximum || std::isnan(y)) return layout.margin;
    int bottom = layout.height - layout.margin;
    if (y < yScale.minimum) return bottom;
    if (yScale.logarithmic)
        return toDeviceInt(bottom - std::log10(y / yScale.minimum) * layout.plotHeight / yScale.decadeSpan);
    return toDeviceInt(bottom - (y - yScale.minimum) * layout.plotHeight / (yScale.maximum - yScale.minimum));
}
