#include "plot/nice_limits.h"

#include <algorithm>
#include <cmath>

#include "plot/limit_text.h"

namespace {
// Multiples of a step read within this fraction of it are taken as whole: 0.30000000000000004
// is three steps of 0.1, and limits that are nice already stay.
constexpr double wholeWithin = 1e-9;

constexpr double stepMultipliers[] = {1, 2, 2.5, 5};

bool writeNice(double value, bool logarithmic, double tolerance, std::string& out) {
    char text[limitTextSize];
    formatLimit(value, logarithmic, tolerance, text, sizeof text);
    out = text;
    return std::isfinite(value);
}

bool niceAxis(const AxisScale& scale, int steps, std::string& minimum, std::string& maximum) {
    double low = 0, high = 0;
    if (scale.logarithmic) {
        if (!niceDecades(scale.minimum, scale.maximum, low, high)) return false;
        // Decimal logarithms of whole decades are whole: the text is the decade's own.
        return writeNice(low, true, wholeWithin, minimum) && writeNice(high, true, wholeWithin, maximum);
    }
    if (!niceLinearLimits(scale.minimum, scale.maximum, steps, low, high)) return false;
    double tolerance = std::fabs(high - low) / std::max(steps, 1) * wholeWithin;
    return writeNice(low, false, tolerance, minimum) && writeNice(high, false, tolerance, maximum);
}
}  // namespace

bool niceLinearLimits(double minimum, double maximum, int steps, double& low, double& high) {
    steps = std::max(steps, 1);
    double bottom = std::fmin(minimum, maximum), top = std::fmax(minimum, maximum);
    double raw = (top - bottom) / steps;
    if (!(raw > 0) || !std::isfinite(raw)) return false;
    // The first power of ten tried is one below the raw step, so its 2, 2.5 and 5 come first.
    for (int power = static_cast<int>(std::floor(std::log10(raw))) - 1; power <= 308; ++power) {
        for (double multiplier : stepMultipliers) {
            double step = multiplier * std::pow(10.0, power);
            if (!std::isfinite(step)) return false;
            if (step < raw * (1 - wholeWithin)) continue;
            double first = std::floor(bottom / step + wholeWithin), last = std::ceil(top / step - wholeWithin);
            if (last - first > steps) continue;
            double spare = steps - (last - first);
            double below = std::floor(spare / 2);
            // The spare intervals do not take a range across 0 that did not cross it.
            if (first >= 0) below = std::min(below, first);
            if (last <= 0) below = std::max(below, spare + last);
            double from = (first - below) * step, to = (first - below + steps) * step;
            if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(to - from)) return false;
            low = minimum <= maximum ? from : to;
            high = minimum <= maximum ? to : from;
            return true;
        }
    }
    return false;
}

bool niceDecades(double minimum, double maximum, double& low, double& high) {
    double bottom = std::fmin(minimum, maximum), top = std::fmax(minimum, maximum);
    if (!(bottom > 0) || !std::isfinite(top)) return false;
    double first = std::floor(std::log10(bottom) + wholeWithin), last = std::ceil(std::log10(top) - wholeWithin);
    if (last <= first) last = first + 1;
    low = std::pow(10.0, first);
    high = std::pow(10.0, last);
    if (minimum > maximum) std::swap(low, high);
    return low > 0 && std::isfinite(high) && high > 0;
}

bool niceRangeTexts(const DrawnGraph& drawn, RangeTexts& out) {
    if (!drawn.mapped) return false;
    RangeTexts texts;
    texts.hasY = !drawn.yAutoScale;
    if (!niceAxis(drawn.xScale, drawn.xSteps, texts.xMin, texts.xMax)) return false;
    if (texts.hasY && !niceAxis(drawn.yScale, drawn.ySteps, texts.yMin, texts.yMax)) return false;
    out = texts;
    return true;
}
