#include "plot/zoom.h"

#include <cmath>
#include <cstdlib>

#include "document/number_fields.h"
#include "plot/limit_text.h"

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

bool limitsOf(const AxisScale& scale, Span span, double& minimum, double& maximum) {
    if (!unitsUsable(scale, span.start) || !unitsUsable(scale, span.end) || span.start == span.end) return false;
    minimum = fromAxisUnits(scale, span.start);
    maximum = fromAxisUnits(scale, span.end);
    return std::isfinite(minimum) && std::isfinite(maximum) && (!scale.logarithmic || (minimum > 0 && maximum > 0));
}

Span zoomed(Span span, double about, double scale) {
    return {about + (span.start - about) * scale, about + (span.end - about) * scale};
}

// With the Y auto scale on only X is zoomed; Y keeps the range the drawing found.
void keepY(const DrawnGraph& drawn, RangeValues& out) {
    out.yMin = drawn.yScale.minimum;
    out.yMax = drawn.yScale.maximum;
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
    if (!drawn.mapped) return false;
    const PlotLayout& layout = drawn.layout;
    double xPixel = std::fabs(axisUnitsPerDeviceUnit(layout, drawn.xScale, false));
    double yPixel = std::fabs(axisUnitsPerDeviceUnit(layout, drawn.yScale, true));
    RangeTexts texts;
    texts.hasY = !drawn.yAutoScale;
    if (!writeLimit(drawn.xScale, values.xMin, xPixel, texts.xMin) ||
        !writeLimit(drawn.xScale, values.xMax, xPixel, texts.xMax))
        return false;
    if (readDecimal(texts.xMin.c_str()) == readDecimal(texts.xMax.c_str())) return false;
    if (texts.hasY) {
        if (!writeLimit(drawn.yScale, values.yMin, yPixel, texts.yMin) ||
            !writeLimit(drawn.yScale, values.yMax, yPixel, texts.yMax))
            return false;
        if (readDecimal(texts.yMin.c_str()) == readDecimal(texts.yMax.c_str())) return false;
    }
    out = texts;
    return true;
}
