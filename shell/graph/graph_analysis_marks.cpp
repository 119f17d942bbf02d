#include "shell/graph/graph_analysis_marks.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "analysis/definite_integral.h"
#include "analysis/function_bounds.h"
#include "analysis/graph_curves.h"
#include "analysis/slope.h"
#include "plot/function_curves.h"
#include "plot/number_format.h"
#include "plot/pointer_readout.h"
#include "plot/quiet_evaluation.h"
#include "shell/graph/graph_view.h"
#include "shell/graph/view_choice.h"

namespace {

std::string general(double value) {
    char text[numberTextSize];
    formatLabel(value, 0, text, sizeof text);
    return text;
}

// "%.15G" in the C locale, whatever the user's locale says.
std::string fifteenDigits(double value) {
    char text[40];
    auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
    std::string out(text, end);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

std::string twoDigits(double value) {
    char text[40];
    auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 2).ptr;
    std::string out(text, end);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

bool areaMatchesSelection(const GraphView& view) {
    const GraphAnalysisMarks& marks = view.marks;
    const GraphSelection& selection = view.selection;
    return marks.areaShown && selection.active && selection.curve == marks.areaCurve &&
           selection.text == marks.areaText && selection.k == marks.areaK &&
           selection.comparison == marks.areaComparison;
}

void workOutArea(const GraphView& view, GraphAnalysisMarks& marks) {
    marks.areaDefined = false;
    AnalysisGraph graph = graphOfDrawing(view.drawn);
    if (marks.areaCurve < 0 || marks.areaCurve >= static_cast<int>(graph.curves.size())) return;
    CurveFunction curve = curveFunction(graph, graph.curves[static_cast<size_t>(marks.areaCurve)]);
    CompiledExpression intervalForm;
    attachIntervalForm(curve, intervalForm);  // bounds that find a peak between the rule's nodes
    QuietEvaluation quiet;
    EvalContext context;
    AnalysedFunction f{&curve, nullptr, &context};
    DefiniteIntegral area = integrate(f, std::min(marks.areaFrom, marks.areaTo), std::max(marks.areaFrom, marks.areaTo));
    marks.areaDefined = area.defined;
    marks.areaValue = area.value;
    marks.areaError = area.error;
}

}  // namespace

AnalysisToggles& analysisToggles() {
    static AnalysisToggles toggles;
    return toggles;
}

ViewOptions graphDrawingView(HWND window) {
    ViewOptions view = currentViewOptions();
    const AnalysisToggles& toggles = analysisToggles();
    view.analysis.derivatives = toggles.derivatives;
    view.analysis.integrals = toggles.integrals;
    const GraphView* graph = graphViewOf(window);
    if (graph == nullptr) return view;
    if (toggles.tangent && graph->marks.tangentCurve >= 0) {
        view.analysis.tangentCurve = graph->marks.tangentCurve;
        view.analysis.tangentX = graph->marks.tangentX;
    }
    if (toggles.area && areaMatchesSelection(*graph)) {
        view.analysis.areaCurve = graph->marks.areaCurve;
        view.analysis.areaFrom = graph->marks.areaFrom;
        view.analysis.areaTo = graph->marks.areaTo;
    }
    return view;
}

void followTangent(HWND window, GraphView& view, POINT at) {
    GraphAnalysisMarks& marks = view.marks;
    const bool wasFollowing = marks.tangentFollowing;
    marks.tangentFollowing = false;
    if (!analysisToggles().tangent || view.drag != GraphDrag::None) return;
    int curve = curveNear(view.drawn, at);
    Readout readout;
    if (curve < 0 || !readoutAt(view.drawn, at.x, at.y, readout) || !readout.snapped) return;
    marks.tangentFollowing = true;
    // Where the readout reads the curve: the pointer's x, or on a steep part the x of the
    // point of the line nearest to the pointer.
    const double x = readout.x;
    if (curve == marks.tangentCurve && x == marks.tangentX && wasFollowing) return;
    marks.tangentCurve = curve;
    marks.tangentX = x;
    InvalidateRect(window, nullptr, FALSE);
}

void dragArea(HWND window, GraphView& view, int fromColumn, int toColumn, bool finished) {
    GraphAnalysisMarks& marks = view.marks;
    const GraphSelection& selection = view.selection;
    if (!selection.active || !view.drawn.mapped) return;
    const PlotLayout& layout = view.drawn.layout;
    auto xOf = [&](int column) {
        return xAtColumn(layout, view.drawn.xScale, std::clamp(column, layout.margin, layout.width - layout.margin));
    };
    marks.areaShown = true;
    marks.areaCurve = selection.curve;
    marks.areaText = selection.text;
    marks.areaK = selection.k;
    marks.areaComparison = selection.comparison;
    marks.areaFrom = xOf(fromColumn);
    marks.areaTo = xOf(toColumn);
    if (finished) workOutArea(view, marks);
    else marks.areaDefined = false;
    InvalidateRect(window, nullptr, FALSE);
}

bool keepAreaWithSelection(HWND window, GraphView& view) {
    if (!view.marks.areaShown) return false;
    if (areaMatchesSelection(view)) return true;
    clearArea(window, view);
    return false;
}

void clearArea(HWND window, GraphView& view) {
    if (!view.marks.areaShown) return;
    view.marks.areaShown = false;
    if (analysisToggles().area) InvalidateRect(window, nullptr, FALSE);
}

std::string tangentReadoutText(const GraphView& view) {
    const GraphAnalysisMarks& marks = view.marks;
    if (!analysisToggles().tangent || !marks.tangentFollowing || marks.tangentCurve < 0) return "";
    AnalysisGraph graph = graphOfDrawing(view.drawn);
    if (marks.tangentCurve >= static_cast<int>(graph.curves.size())) return "";
    CurveFunction curve = curveFunction(graph, graph.curves[static_cast<size_t>(marks.tangentCurve)]);
    QuietEvaluation quiet;
    EvalContext context;
    AnalysedFunction f{&curve, nullptr, &context};
    const double step = (graph.range.to - graph.range.from) / samplesPerFunctionCurve;
    Slope slope = slopeAt(f, marks.tangentX, slopeStartStep(step, marks.tangentX, graph.range.logarithmic));
    return slope.defined ? "slope = " + general(slope.value) : "slope undefined";
}

std::string areaReadoutText(const GraphView& view) {
    const GraphAnalysisMarks& marks = view.marks;
    if (!analysisToggles().area || !areaMatchesSelection(view) || view.drag == GraphDrag::Area) return "";
    const double from = std::min(marks.areaFrom, marks.areaTo), to = std::max(marks.areaFrom, marks.areaTo);
    std::string text = "area from " + general(from) + " to " + general(to);
    if (!marks.areaDefined) return text + " undefined";
    text += " = " + fifteenDigits(marks.areaValue);
    // Within the integration's own aim of twelve digits the estimate says nothing more.
    if (marks.areaError > 1e-12 * std::fabs(marks.areaValue) && marks.areaError > 0)
        text += " \u00b1 " + twoDigits(marks.areaError);
    return text;
}
