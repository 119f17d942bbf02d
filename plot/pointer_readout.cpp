#include "plot/pointer_readout.h"

#include <algorithm>
#include <cmath>

#include "expr/evaluator.h"
#include "platform/win32.h"
#include "plot/function_curves.h"
#include "plot/number_format.h"
#include "plot/param_curves.h"
#include "plot/quiet_evaluation.h"

namespace {
// Names longer than this are cut, so that the box stays on the window.
constexpr size_t nameLimit = 60;

std::string general(double value, long double spacing = 0) {
    char text[numberTextSize];
    formatLabel(value, spacing, text, sizeof text);
    return text;
}

struct Nearest {
    bool found = false;
    double distance = curveSnapDistance + 0.5;  // device units; a curve must come closer
    double x = 0, y = 0;
    std::string name;
    bool hasParameter = false;
    double t = 0;
};

// A parametric or polar curve near the device point: its distance and the t and point there.
// False for other items, and when it comes no closer than `limit`.
bool nearParameterCurve(const DrawnGraph& drawn, EvalContext& context, const std::string& item, double k, int column,
                        int row, double limit, double& distance, double& t, double& x, double& y) {
    CurveForm form;
    readCurveForm(item, form);
    if ((form.kind != CurveKind::Param && form.kind != CurveKind::Polar) || !form.problem.empty()) return false;
    double from = 0, to = 0;
    std::string problem;
    if (!curveParameterRange(form, drawn.angleUnit, k, drawn.fixed, from, to, problem)) return false;
    ParameterCurve curve{&form, drawn.angleUnit, k, drawn.fixed};
    if (!nearestOnParameterCurve(drawn.layout, drawn.xScale, drawn.yScale, curve, from, to, column, row, limit,
                                 distance, t))
        return false;
    errorReported = 0;
    return parameterCurvePoint(curve, context, t, x, y);
}

// Whether the item is drawn as a function of x (param:, polar: and implicit: items are not).
bool isFunctionOfX(const std::string& item) {
    CurveForm form;
    readCurveForm(item, form);
    return form.kind == CurveKind::Function;
}

// A curve's value at x, or false where it has none there (an error, not a number) or where it
// lies off the Y range and its drawing runs along the frame's edge.
bool valueAt(const DrawnGraph& drawn, EvalContext& context, const std::string& item, double x, double k, double& y) {
    errorReported = 0;
    y = evaluateExpression(context, item.c_str(), drawn.angleUnit, x, k, drawn.fixed.k2, drawn.fixed.k3, drawn.fixed.k4);
    return !errorReported && y != errorMarker && std::isfinite(y) && y <= drawn.yScale.maximum &&
           y >= drawn.yScale.minimum;
}

// One sample of the drawn polyline: where it was drawn, and whether it is the curve there (a
// sample without a value, or off the range, is drawn on the frame's edge).
struct Sample {
    double column, row;
    bool onCurve;
};

// Where the drawing kept its samples, one curve's values (its 1000 samples), else null.
struct KeptCurve {
    const double* values = nullptr;
};

Sample sampleOf(const DrawnGraph& drawn, EvalContext& context, const std::string& item, double k, int i,
                KeptCurve kept = {}) {
    const PlotLayout& layout = drawn.layout;
    int column = layout.margin + static_cast<int>((static_cast<long long>(layout.plotWidth) * i) / samplesPerFunctionCurve);
    errorReported = 0;
    // The drawing's own value of the sample, when it kept it: a heavy graph is not evaluated
    // again at every move of the pointer.
    double y = kept.values != nullptr ? kept.values[i]
                                      : evaluateExpression(context, item.c_str(), drawn.angleUnit,
                                                           columnToX(layout, drawn.xScale, column), k, drawn.fixed.k2,
                                                           drawn.fixed.k3, drawn.fixed.k4);
    bool onCurve = !errorReported && y != errorMarker && std::isfinite(y) && y <= drawn.yScale.maximum &&
                   y >= drawn.yScale.minimum;
    if (y == errorMarker) y = drawn.yScale.maximum;  // drawn on the top edge
    return {static_cast<double>(column), static_cast<double>(mapY(layout, drawn.yScale, y)), onCurve};
}

// The distance from the point to the segment from a to b, and how far along it the nearest
// point lies (0 at a, 1 at b).
double distanceToSegment(const Sample& a, const Sample& b, double column, double row, double& along) {
    double dx = b.column - a.column, dy = b.row - a.row;
    double length2 = dx * dx + dy * dy;
    along = length2 > 0 ? std::clamp(((column - a.column) * dx + (row - a.row) * dy) / length2, 0.0, 1.0) : 0;
    return std::hypot(a.column + along * dx - column, a.row + along * dy - row);
}

// The point of one drawn curve nearest to the device point, measured to the segments of its
// polyline near the pointer (those that reach within the snap distance of its column). Segments
// between two samples that are not on the curve (a run along the edge, a jump across a pole) do
// not count. False when no segment comes within `limit`.
bool nearestOnPolyline(const DrawnGraph& drawn, EvalContext& context, const std::string& item, double k, int column,
                       int row, double limit, double& distance, double& nearestColumn, KeptCurve kept = {}) {
    const PlotLayout& layout = drawn.layout;
    const long long reach = curveSnapDistance + 1;
    const long long width = layout.plotWidth;
    int first = static_cast<int>(std::clamp<long long>((column - reach - layout.margin) * samplesPerFunctionCurve / width - 1, 0,
                                                       samplesPerFunctionCurve - 1));
    int last = static_cast<int>(std::clamp<long long>((column + reach - layout.margin) * samplesPerFunctionCurve / width + 2, 0,
                                                      samplesPerFunctionCurve - 1));
    bool found = false;
    Sample previous = sampleOf(drawn, context, item, k, first, kept);
    for (int i = first + 1; i <= last; ++i) {
        Sample next = sampleOf(drawn, context, item, k, i, kept);
        if (previous.onCurve || next.onCurve) {
            double along;
            double d = distanceToSegment(previous, next, column, row, along);
            if (d <= limit) {
                found = true;
                limit = d;
                distance = d;
                nearestColumn = previous.column + along * (next.column - previous.column);
            }
        }
        previous = next;
    }
    return found;
}

void considerCurves(const DrawnGraph& drawn, const std::vector<std::string>& items, bool comparison, int column,
                    int row, Nearest& nearest) {
    EvalContext context;
    const PlotLayout& layout = drawn.layout;
    const double pointerX = xAtColumn(layout, drawn.xScale, column);
    const std::vector<double>* samples = comparison ? drawn.comparisonSamples.get() : drawn.mainSamples.get();
    size_t curve = 0;
    for (int p = 0; p < drawn.sweep.steps; ++p) {
        double k = sweepValue(drawn.sweep, p);
        for (const std::string& item : items) {
            KeptCurve kept;
            if (samples != nullptr && (curve + 1) * samplesPerFunctionCurve <= samples->size())
                kept.values = samples->data() + curve * samplesPerFunctionCurve;
            ++curve;
            double distance = 0, nearestColumn = 0;
            if (!isFunctionOfX(item)) {
                double t = 0, x = 0, y = 0;
                if (!nearParameterCurve(drawn, context, item, k, column, row, nearest.distance, distance, t, x, y))
                    continue;
                nearest = Nearest{true, distance, x, y,
                                  curveReadoutName(item, comparison, drawn.sweepLegend, k, sweepSpacing(drawn.sweep)),
                                  true, t};
                continue;
            }
            // Up to a tie: on a tie the curve drawn later wins, as it lies on top.
            if (!nearestOnPolyline(drawn, context, item, k, column, row, nearest.distance, distance, nearestColumn, kept))
                continue;
            // Where the curve passes within the snap distance of the pointer's own column, its
            // value there is shown; on a steep part, the value at the nearest point of it.
            double x = pointerX, y = 0;
            if (!valueAt(drawn, context, item, x, k, y) ||
                std::fabs(rowOfY(layout, drawn.yScale, y) - row) > curveSnapDistance + 0.5) {
                x = xAtColumn(layout, drawn.xScale, nearestColumn);
                if (!valueAt(drawn, context, item, x, k, y)) continue;
            }
            nearest.found = true;
            nearest.distance = distance;
            nearest.x = x;
            nearest.y = y;
            nearest.name = curveReadoutName(item, comparison, drawn.sweepLegend, k, sweepSpacing(drawn.sweep));
            nearest.hasParameter = false;
        }
    }
}
}  // namespace

std::string curveReadoutName(const std::string& item, bool comparison, bool swept, double k, long double kSpacing) {
    std::string name = comparison ? "CE's " + item : item;
    if (name.size() > nameLimit) name = name.substr(0, nameLimit - 3) + "...";
    if (swept) name += ", k=" + general(k, kSpacing);
    return name;
}

namespace {
// The kept samples of the curve of this item and k, looked up among the drawing's curves (the
// same text at the same k has the same values, in either list).
KeptCurve keptCurveOf(const DrawnGraph& drawn, const std::string& item, double k) {
    auto find = [&](const std::vector<std::string>& items, const std::vector<double>* samples) -> KeptCurve {
        if (samples == nullptr) return {};
        size_t curve = 0;
        for (int p = 0; p < drawn.sweep.steps; ++p) {
            const bool sameK = sweepValue(drawn.sweep, p) == k;
            for (const std::string& each : items) {
                if (sameK && each == item && (curve + 1) * samplesPerFunctionCurve <= samples->size())
                    return KeptCurve{samples->data() + curve * samplesPerFunctionCurve};
                ++curve;
            }
        }
        return {};
    };
    KeptCurve kept = find(drawn.mainFunctions, drawn.mainSamples.get());
    return kept.values != nullptr ? kept : find(drawn.comparisonFunctions, drawn.comparisonSamples.get());
}
}  // namespace

bool distanceToDrawnCurve(const DrawnGraph& drawn, const std::string& item, double k, int x, int y, double& distance) {
    if (!drawn.mapped) return false;
    QuietEvaluation quiet;
    EvalContext context;
    double nearestColumn = 0;
    if (!isFunctionOfX(item)) {
        double t = 0, px = 0, py = 0;
        return nearParameterCurve(drawn, context, item, k, x, y, curveSnapDistance + 0.5, distance, t, px, py);
    }
    return nearestOnPolyline(drawn, context, item, k, x, y, curveSnapDistance + 0.5, distance, nearestColumn,
                             keptCurveOf(drawn, item, k));
}

bool readoutAt(const DrawnGraph& drawn, int x, int y, Readout& out) {
    if (!drawn.mapped || !insideFrame(drawn.layout, x, y)) return false;
    out = Readout{};
    out.x = xAtColumn(drawn.layout, drawn.xScale, x);
    out.y = yAtRow(drawn.layout, drawn.yScale, y);
    if (drawn.mainFunctions.empty() && drawn.comparisonFunctions.empty()) return true;
    Nearest nearest;
    {
        QuietEvaluation quiet;
        considerCurves(drawn, drawn.mainFunctions, false, x, y, nearest);
        considerCurves(drawn, drawn.comparisonFunctions, true, x, y, nearest);
    }
    if (nearest.found) {
        out.snapped = true;
        out.x = nearest.x;
        out.y = nearest.y;
        out.curveName = nearest.name;
        out.hasParameter = nearest.hasParameter;
        out.t = nearest.t;
    }
    return true;
}

std::string readoutText(const Readout& readout) {
    std::string text = "x = " + general(readout.x) + "   y = " + general(readout.y);
    if (readout.snapped && readout.hasParameter) text += "   t = " + general(readout.t);
    if (readout.snapped && !readout.curveName.empty()) text += "   " + readout.curveName;
    return text;
}
