#include "analysis/graph_curves.h"

#include <algorithm>

#include "document/graph_settings.h"
#include "expr/preprocess.h"
#include "plot/axis_labels.h"
#include "plot/plot_settings.h"
#include "plot/pointer_readout.h"
#include "plot/split_items.h"

namespace {

void addCurves(AnalysisGraph& graph, const std::vector<std::string>& items, bool comparison, const Sweep& sweep,
               bool swept) {
    for (int p = 0; p < sweep.steps; ++p) {
        double k = sweepValue(sweep, p);
        for (const std::string& item : items) {
            // An empty item (a trailing "=") draws a flat line at 0 that no one wrote.
            if (item.empty()) continue;
            CurveForm form;
            readCurveForm(item, form);
            graph.curves.push_back(GraphCurve{item, comparison, swept, k,
                                              curveReadoutName(item, comparison, swept, k, sweepSpacing(sweep)), form.kind});
        }
    }
}

std::vector<std::string> functionItems(std::string text, bool lineFeedsEndItems) {
    std::vector<std::string> out;
    if (extractFunctionText(text)) return out;  // data
    ItemList items;
    splitItems(text, lineFeedsEndItems, items);
    for (std::string_view item : items.items) out.emplace_back(item);
    return out;
}

AnalysisRange linearRange(double a, double b) { return AnalysisRange{std::min(a, b), std::max(a, b), false}; }

}  // namespace

AnalysisGraph graphOfDrawing(const DrawnGraph& drawn) {
    AnalysisGraph graph;
    graph.angleUnit = drawn.angleUnit;
    graph.fixed = drawn.fixed;
    addCurves(graph, drawn.mainFunctions, false, drawn.sweep, drawn.sweepLegend);
    addCurves(graph, drawn.comparisonFunctions, true, drawn.sweep, drawn.sweepLegend);
    const AxisScale& x = drawn.xScale;
    if (x.logarithmic) graph.range = AnalysisRange{x.minimum, fromAxisUnits(x, axisUnitsAtEnd(x)), true};
    else graph.range = linearRange(x.minimum, x.maximum);
    return graph;
}

AnalysisGraph graphOfSettings() {
    AnalysisGraph graph;
    PlotSettings settings;
    readPlotSettings(settings);
    graph.angleUnit = settings.angleUnit;
    graph.fixed = settings.fixed;
    // drawGraph refuses longer texts and draws no curve.
    if (settings.functionText.size() <= inputTextLimit && settings.comparisonText.size() <= inputTextLimit) {
        addCurves(graph, functionItems(settings.functionText, true), false, settings.sweep, settings.sweepLegend);
        if (!settings.comparisonText.empty())
            addCurves(graph, functionItems(settings.comparisonText, false), true, settings.sweep, settings.sweepLegend);
    }

    graph.range = linearRange(settings.xMin, settings.xMax);
    const int n = settings.xSteps;
    if (xAxisIsLogarithmic(settings.graphType) && settings.xMin > 0 && settings.xMax > 0 && !labelMultipliers(n).empty()) {
        double last = logLabelValue(settings.xMin, n, logLabelCount(settings.xMin, settings.xMax, n) - 1);
        if (last > settings.xMin) graph.range = AnalysisRange{settings.xMin, last, true};
    }
    return graph;
}

CurveFunction curveFunction(const AnalysisGraph& graph, const GraphCurve& curve) {
    const char* text = curve.kind == CurveKind::Function ? curve.text.c_str() : nullptr;
    return CurveFunction{text, graph.angleUnit, curve.k, graph.fixed};
}
