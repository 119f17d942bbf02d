#include "plot/zoom.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "document/number_fields.h"
#include "plot/axis_labels.h"
#include "plot/limit_text.h"
#include "plot/number_format.h"

namespace {
// The frame's span of one axis in axis units, start (left or bottom) to end (right or top).
struct Span {
    double start, end;
};

Span frameSpan(const AxisScale& scale) { return {axisUnitsAtStart(scale), axisUnitsAtEnd(scale)}; }

// Axis units past these make 10^u overflow or lose all digits; such a zoom is refused.
constexpr double axisUnitLimit = 300;

bool unitsUsable(const AxisScale& scale, double units) {
    return std::isfinite(units) && (!scale.logarithmic || std::fabs(units) <= axisUnitLimit);
}

// A linear range whose span is not a finite double cannot be drawn or labelled; such a zoom or
// pan is not taken.
bool spanFinite(const AxisScale& scale, double minimum, double maximum) {
    return scale.logarithmic || std::isfinite(maximum - minimum);
}

bool limitsOf(const AxisScale& scale, Span span, double& minimum, double& maximum) {
    if (!unitsUsable(scale, span.start) || !unitsUsable(scale, span.end) || span.start == span.end) return false;
    minimum = fromAxisUnits(scale, span.start);
    maximum = fromAxisUnits(scale, span.end);
    return std::isfinite(minimum) && std::isfinite(maximum) && spanFinite(scale, minimum, maximum) &&
           (!scale.logarithmic || (minimum > 0 && maximum > 0));
}

// Whether adjacent labels of a linear axis from minimum to maximum in `steps` intervals print
// different texts. A logarithmic axis's labels are at least 12.5% apart and always differ.
bool labelsDiffer(const AxisScale& scale, double minimum, double maximum, int steps) {
    if (scale.logarithmic || steps <= 0) return true;
    const long double spacing = linearLabelSpacing(minimum, maximum, steps);
    char previous[numberTextSize], text[numberTextSize];
    for (int j = 0; j <= steps; ++j) {
        formatLabel(linearLabelValue(minimum, maximum, j, steps), spacing, text, sizeof text);
        if (j > 0 && std::strcmp(text, previous) == 0) return false;
        std::memcpy(previous, text, sizeof text);
    }
    return true;
}

Span zoomed(Span span, double about, double scale) {
    return {about + (span.start - about) * scale, about + (span.end - about) * scale};
}

// With the Y auto scale on only X is zoomed; Y keeps the range the drawing found.
void keepY(const DrawnGraph& drawn, RangeValues& out) {
    out.yMin = drawn.yScale.minimum;
    out.yMax = drawn.yScale.maximum;
}

// The two limits as the drawing will read them: two numbers, and a span it can draw.
bool limitsApart(const AxisScale& scale, const std::string& minimum, const std::string& maximum) {
    double low = readDecimal(minimum.c_str()), high = readDecimal(maximum.c_str());
    return low != high && spanFinite(scale, low, high);
}

bool writeLimit(const AxisScale& scale, double value, double tolerance, std::string& out) {
    char text[limitTextSize];
    formatLimit(value, scale.logarithmic, tolerance, text, sizeof text);
    double read = readDecimal(text);
    if (!std::isfinite(read) || (scale.logarithmic && !(read > 0))) return false;
    out = text;
    return true;
}
}  // namespace

bool bandRanges(const DrawnGraph& drawn, int x0, int y0, int x1, int y1, RangeValues& out) {
    if (!drawn.mapped) return false;
    if (std::abs(x1 - x0) < smallestZoomBand || std::abs(y1 - y0) < smallestZoomBand) return false;
    const PlotLayout& layout = drawn.layout;
    int left = x0 < x1 ? x0 : x1, right = x0 < x1 ? x1 : x0;
    int top = y0 < y1 ? y0 : y1, bottom = y0 < y1 ? y1 : y0;
    out.xMin = xAtColumn(layout, drawn.xScale, left);
    out.xMax = xAtColumn(layout, drawn.xScale, right);
    out.yMin = yAtRow(layout, drawn.yScale, bottom);
    out.yMax = yAtRow(layout, drawn.yScale, top);
    return true;
}

bool zoomRanges(const DrawnGraph& drawn, int x, int y, double scale, RangeValues& out) {
    if (!drawn.mapped || !(scale > 0) || !std::isfinite(scale)) return false;
    const PlotLayout& layout = drawn.layout;
    double aboutX = toAxisUnits(drawn.xScale, xAtColumn(layout, drawn.xScale, x));
    double aboutY = toAxisUnits(drawn.yScale, yAtRow(layout, drawn.yScale, y));
    keepY(drawn, out);
    return limitsOf(drawn.xScale, zoomed(frameSpan(drawn.xScale), aboutX, scale), out.xMin, out.xMax) &&
           (drawn.yAutoScale ||
            limitsOf(drawn.yScale, zoomed(frameSpan(drawn.yScale), aboutY, scale), out.yMin, out.yMax));
}

bool panRanges(const DrawnGraph& drawn, int dx, int dy, RangeValues& out) {
    if (!drawn.mapped) return false;
    const PlotLayout& layout = drawn.layout;
    // The limits as given move, not the frame's ends: a logarithmic axis keeps its labels' pattern.
    double shiftX = -dx * axisUnitsPerDeviceUnit(layout, drawn.xScale, false);
    double shiftY = dy * axisUnitsPerDeviceUnit(layout, drawn.yScale, true);
    Span x{toAxisUnits(drawn.xScale, drawn.xScale.minimum) + shiftX, toAxisUnits(drawn.xScale, drawn.xScale.maximum) + shiftX};
    Span y{toAxisUnits(drawn.yScale, drawn.yScale.minimum) + shiftY, toAxisUnits(drawn.yScale, drawn.yScale.maximum) + shiftY};
    keepY(drawn, out);
    return limitsOf(drawn.xScale, x, out.xMin, out.xMax) && (drawn.yAutoScale || limitsOf(drawn.yScale, y, out.yMin, out.yMax));
}

bool rangeTextsOf(const DrawnGraph& drawn, const RangeValues& values, RangeTexts& out) {
    return rangeTextsWithin(drawn, values, 1, out);
}

bool rangeTextsWithin(const DrawnGraph& drawn, const RangeValues& values, double deviceUnits, RangeTexts& out) {
    if (!drawn.mapped) return false;
    const PlotLayout& layout = drawn.layout;
    double xPixel = deviceUnits * std::fabs(axisUnitsPerDeviceUnit(layout, drawn.xScale, false));
    double yPixel = deviceUnits * std::fabs(axisUnitsPerDeviceUnit(layout, drawn.yScale, true));
    RangeTexts texts;
    texts.hasY = !drawn.yAutoScale;
    if (!writeLimit(drawn.xScale, values.xMin, xPixel, texts.xMin) ||
        !writeLimit(drawn.xScale, values.xMax, xPixel, texts.xMax))
        return false;
    if (!limitsApart(drawn.xScale, texts.xMin, texts.xMax)) return false;
    if (texts.hasY) {
        if (!writeLimit(drawn.yScale, values.yMin, yPixel, texts.yMin) ||
            !writeLimit(drawn.yScale, values.yMax, yPixel, texts.yMax))
            return false;
        if (!limitsApart(drawn.yScale, texts.yMin, texts.yMax)) return false;
    }
    out = texts;
    return true;
}

bool labelsTellApart(const DrawnGraph& drawn, const RangeTexts& texts) {
    if (!labelsDiffer(drawn.xScale, readDecimal(texts.xMin.c_str()), readDecimal(texts.xMax.c_str()), drawn.xSteps))
        return false;
    return !texts.hasY ||
           labelsDiffer(drawn.yScale, readDecimal(texts.yMin.c_str()), readDecimal(texts.yMax.c_str()), drawn.ySteps);
}
