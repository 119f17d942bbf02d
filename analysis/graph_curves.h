// The function curves of a graph, as the analysis sees them: every item of the main text at
// every sweep step, then every item of the comparison text at every sweep step (the order
// they are drawn in), each with the name the readout gives it; and the x range they are drawn
// over.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_range.h"
#include "analysis/curve_function.h"
#include "plot/curve_forms.h"
#include "plot/drawn_graph.h"

struct GraphCurve {
    std::string text;  // the item as the evaluator reads it
    bool comparison = false;
    bool swept = false;  // the graph's sweep names its curves by k
    double k = 0;
    std::string name;    // "x^2-10", "CE's 2*x", "k*x, k=0.5"
    CurveKind kind = CurveKind::Function;  // as the item's form says
};

struct AnalysisGraph {
    int angleUnit = 0;
    FixedParameters fixed;
    std::vector<GraphCurve> curves;  // empty for data: data sets are no functions
    AnalysisRange range;             // the x range the curves are drawn over
};

// The curves a drawing drew, over the x range of its frame (its zoom included).
AnalysisGraph graphOfDrawing(const DrawnGraph& drawn);

// The curves the current settings draw (the main window's controls, as drawGraph reads them),
// over the x range drawGraph would draw them across: X Min to X Max, or on a logarithmic X
// axis from X Min to its last label. When a logarithmic X axis cannot be drawn, the range is
// X Min to X Max scanned linearly.
AnalysisGraph graphOfSettings();

// The function of one curve, with the graph's angle unit and parameters. It refers to the
// curve's text: keep the graph alive and unchanged while it is used.
CurveFunction curveFunction(const AnalysisGraph& graph, const GraphCurve& curve);
