#include "plot/pointer_readout.h"

#include <cmath>

#include "expr/evaluator.h"
#include "platform/win32.h"
#include "plot/number_format.h"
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
    double distance = curveSnapDistance + 0.5;  // rows; a curve must come closer
    double y = 0;
    std::string name;
};

void considerCurves(const DrawnGraph& drawn, const std::vector<std::string>& items, bool comparison, double x,
                    double row, Nearest& nearest) {
    EvalContext context;
    const PlotLayout& layout = drawn.layout;
    for (int p = 0; p < drawn.sweep.steps; ++p) {
        double k = sweepValue(drawn.sweep, p);
        for (const std::string& item : items) {
            errorReported = 0;
            double y = evaluateExpression(context, item.c_str(), drawn.angleUnit, x, k, drawn.fixed.k2, drawn.fixed.k3,
                                          drawn.fixed.k4);
            if (errorReported || y == errorMarker || !std::isfinite(y)) continue;
            // Values outside the range run along the frame's edge, not at their own row.
            if (y > drawn.yScale.maximum || y < drawn.yScale.minimum) continue;
            double distance = std::fabs(rowOfY(layout, drawn.yScale, y) - row);
            if (distance <= nearest.distance) {  // on a tie the curve drawn later, which lies on top
                nearest.found = true;
                nearest.distance = distance;
                nearest.y = y;
                nearest.name = curveReadoutName(item, comparison, drawn.sweepLegend, k, sweepSpacing(drawn.sweep));
            }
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

bool readoutAt(const DrawnGraph& drawn, int x, int y, Readout& out) {
    if (!drawn.mapped || !insideFrame(drawn.layout, x, y)) return false;
    out = Readout{};
    out.x = xAtColumn(drawn.layout, drawn.xScale, x);
    out.y = yAtRow(drawn.layout, drawn.yScale, y);
    if (drawn.mainFunctions.empty() && drawn.comparisonFunctions.empty()) return true;
    Nearest nearest;
    {
        QuietEvaluation quiet;
        considerCurves(drawn, drawn.mainFunctions, false, out.x, y, nearest);
        considerCurves(drawn, drawn.comparisonFunctions, true, out.x, y, nearest);
    }
    if (nearest.found) {
        out.snapped = true;
        out.y = nearest.y;
        out.curveName = nearest.name;
    }
    return true;
}

std::string readoutText(const Readout& readout) {
    std::string text = "x = " + general(readout.x) + "   y = " + general(readout.y);
    if (readout.snapped && !readout.curveName.empty()) text += "   " + readout.curveName;
    return text;
}
