// The x range a curve is analysed over, and the samples its scan starts from.
#pragma once

#include <cmath>

// The scan takes this many equal steps across the range (the drawing's 1000 samples, and the
// right end as well), in x on a linear axis, in log10 x on a logarithmic one.
constexpr int scanSteps = 1000;
constexpr int scanPoints = scanSteps + 1;

struct AnalysisRange {
    double from = 0;
    double to = 0;
    bool logarithmic = false;  // only when both ends are positive
};

// Whether the range can be scanned: finite ends, from below to (and both above 0 when
// logarithmic).
inline bool rangeIsUsable(const AnalysisRange& range) {
    if (!(std::isfinite(range.from) && std::isfinite(range.to) && range.from < range.to)) return false;
    return !range.logarithmic || range.from > 0;
}

// Sample i of the scan, 0 to scanSteps; the two ends are the range's own ends exactly.
inline double scanSample(const AnalysisRange& range, int i) {
    if (i <= 0) return range.from;
    if (i >= scanSteps) return range.to;
    if (range.logarithmic) {
        double low = std::log10(range.from), high = std::log10(range.to);
        return std::pow(10.0, low + (high - low) * i / scanSteps);
    }
    const double width = range.to - range.from;
    if (std::isinf(width)) return range.from + (range.to / scanSteps - range.from / scanSteps) * i;  // beyond the largest double
    return range.from + width * i / scanSteps;
}

// The distance from x to the next sample, as a length in x: the scale for small steps that
// must stay well inside one sample step.
inline double scanStepAt(const AnalysisRange& range, double x) {
    if (range.logarithmic) {
        double decades = (std::log10(range.to) - std::log10(range.from)) / scanSteps;
        return std::fabs(x) * (std::pow(10.0, decades) - 1);
    }
    const double width = range.to - range.from;
    return std::isinf(width) ? range.to / scanSteps - range.from / scanSteps : width / scanSteps;
}
