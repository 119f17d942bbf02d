#include "shell/graph/graph_selection.h"

#include <algorithm>
#include <cmath>

#include "analysis/graph_curves.h"
#include "analysis/points_of_interest.h"
#include "plot/curve_pens.h"
#include "plot/function_curves.h"
#include "plot/param_curves.h"
#include "plot/pointer_readout.h"
#include "plot/quiet_evaluation.h"
#include "shell/graph/table_texts.h"

namespace {

// The curve's samples at the drawing's columns, as the drawing maps them.
// A parametric or polar curve's path as drawn, cut at the frame; false for other items.
bool traceParameterLine(const DrawnGraph& drawn, const AnalysisGraph& graph, const GraphCurve& chosen,
                        GraphSelection& selection) {
    if (chosen.kind != CurveKind::Param && chosen.kind != CurveKind::Polar) return false;
    CurveForm form;
    readCurveForm(chosen.text, form);
    double from = 0, to = 0;
    std::string problem;
    if (!form.problem.empty() || !curveParameterRange(form, graph.angleUnit, chosen.k, graph.fixed, from, to, problem))
        return true;
    ParameterCurve curve{&form, graph.angleUnit, chosen.k, graph.fixed};
    std::vector<PathPoint> path;
    traceParameterCurve(drawn.layout, drawn.xScale, drawn.yScale, curve, from, to, path);
    for (const std::vector<POINT>& line : clipPathToFrame(drawn.layout, path, false)) {
        if (!selection.line.empty()) selection.line.push_back(POINT{OVERLAY_LINE_BREAK, OVERLAY_LINE_BREAK});
        selection.line.insert(selection.line.end(), line.begin(), line.end());
    }
    return true;
}

void traceLine(const DrawnGraph& drawn, const AnalysisGraph& graph, GraphSelection& selection) {
    selection.line.clear();
    const PlotLayout& layout = drawn.layout;
    if (!drawn.mapped) return;
    if (traceParameterLine(drawn, graph, graph.curves[static_cast<size_t>(selection.curve)], selection)) return;
    CurveFunction curve = curveFunction(graph, graph.curves[static_cast<size_t>(selection.curve)]);
    QuietEvaluation quiet;
    EvalContext context;
    for (int i = 0; i < samplesPerFunctionCurve; ++i) {
        int column = layout.margin + static_cast<int>((static_cast<long long>(layout.plotWidth) * i) / samplesPerFunctionCurve);
        double y = evaluateCurve(curve, context, columnToX(layout, drawn.xScale, column));
        // Where the curve leaves the frame (or has no value) the heavier line pauses, rather
        // than run along the frame's edge as the drawing's hidden samples do.
        if (std::isnan(y) || y > drawn.yScale.maximum || y < drawn.yScale.minimum) {
            if (!selection.line.empty() && selection.line.back().x != OVERLAY_LINE_BREAK)
                selection.line.push_back(POINT{OVERLAY_LINE_BREAK, OVERLAY_LINE_BREAK});
            continue;
        }
        selection.line.push_back(POINT{column, mapY(layout, drawn.yScale, y)});
    }
}

void findPoints(const DrawnGraph& drawn, GraphSelection& selection) {
    selection.points.clear();
    AnalysisGraph graph = graphOfDrawing(drawn);
    if (selection.curve < 0 || selection.curve >= static_cast<int>(graph.curves.size())) return;
    traceLine(drawn, graph, selection);
    CurveFeatures features;
    std::vector<Intersection> meets;
    std::vector<PairNote> pairs;
    findCurvePoints(graph, selection.curve, graph.range, features, meets, &pairs);
    selection.undecided.clear();
    for (const XRange& r : features.undecided) selection.undecided.push_back({r.from, r.to});
    for (const PairNote& note : pairs)
        for (const XRange& r : note.undecided) selection.undecided.push_back({r.from, r.to});
    for (const PointXY& p : features.roots) selection.points.push_back({MarkKind::Root, p.x, 0, ""});
    for (const PointXY& p : features.minima) selection.points.push_back({MarkKind::Minimum, p.x, p.y, ""});
    for (const PointXY& p : features.maxima) selection.points.push_back({MarkKind::Maximum, p.x, p.y, ""});
    for (const Intersection& i : meets) {
        int other = i.first == selection.curve ? i.second : i.first;
        selection.points.push_back({MarkKind::Intersection, i.x, i.y, graph.curves[static_cast<size_t>(other)].name});
    }
    std::stable_sort(selection.points.begin(), selection.points.end(),
                     [](const MarkedPoint& a, const MarkedPoint& b) { return a.x < b.x; });
}

}  // namespace

int curveNear(const DrawnGraph& drawn, POINT at) {
    if (!drawn.mapped || !insideFrame(drawn.layout, at.x, at.y)) return -1;
    AnalysisGraph graph = graphOfDrawing(drawn);
    int nearest = -1;
    double best = curveSnapDistance + 0.5;
    for (size_t c = 0; c < graph.curves.size(); ++c) {
        // The distance to the drawn line, not straight up or down: a click beside a steep part
        // takes that curve too.
        double distance = 0;
        if (!distanceToDrawnCurve(drawn, graph.curves[c].text, graph.curves[c].k, at.x, at.y, distance)) continue;
        if (distance <= best) {  // on a tie the curve drawn later, which lies on top
            best = distance;
            nearest = static_cast<int>(c);
        }
    }
    return nearest;
}

void selectCurve(const DrawnGraph& drawn, int curve, GraphSelection& selection, bool colouredCurves) {
    selection = GraphSelection{};
    AnalysisGraph graph = graphOfDrawing(drawn);
    if (curve < 0 || curve >= static_cast<int>(graph.curves.size())) return;
    const GraphCurve& chosen = graph.curves[static_cast<size_t>(curve)];
    selection.active = true;
    selection.curve = curve;
    selection.text = chosen.text;
    selection.k = chosen.k;
    selection.comparison = chosen.comparison;
    selection.name = chosen.name;
    selection.colour = chosen.comparison ? RGB(255, 0, 0) : colouredCurves ? curveColour(curve) : RGB(0, 0, 255);
    findPoints(drawn, selection);
}

void followSelection(const DrawnGraph& drawn, GraphSelection& selection) {
    if (!selection.active) return;
    AnalysisGraph graph = graphOfDrawing(drawn);
    bool same = selection.curve < static_cast<int>(graph.curves.size());
    if (same) {
        const GraphCurve& c = graph.curves[static_cast<size_t>(selection.curve)];
        same = c.text == selection.text && c.k == selection.k && c.comparison == selection.comparison;
    }
    if (!same || !drawn.mapped) {
        selection = GraphSelection{};
        return;
    }
    findPoints(drawn, selection);
}

bool markPosition(const DrawnGraph& drawn, const MarkedPoint& point, POINT& at) {
    if (!drawn.mapped) return false;
    const double column = columnOfX(drawn.layout, drawn.xScale, point.x);
    if (point.y > drawn.yScale.maximum || point.y < drawn.yScale.minimum || std::isnan(column)) return false;
    if (drawn.yScale.logarithmic && !(point.y > 0)) return false;
    const double row = rowOfY(drawn.layout, drawn.yScale, point.y);
    at = POINT{static_cast<LONG>(std::lround(column)), static_cast<LONG>(std::lround(row))};
    return insideFrame(drawn.layout, at.x, at.y);
}

int markNear(const DrawnGraph& drawn, const GraphSelection& selection, POINT at) {
    int nearest = -1;
    long best = static_cast<long>(markReach) * markReach;
    for (size_t i = 0; i < selection.points.size(); ++i) {
        POINT p;
        if (!markPosition(drawn, selection.points[i], p)) continue;
        long dx = p.x - at.x, dy = p.y - at.y;
        if (dx * dx + dy * dy <= best) {
            best = dx * dx + dy * dy;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

std::string markReadoutText(const MarkedPoint& point) {
    std::string kind;
    switch (point.kind) {
    case MarkKind::Root: kind = "root"; break;
    case MarkKind::Minimum: kind = "minimum"; break;
    case MarkKind::Maximum: kind = "maximum"; break;
    case MarkKind::Intersection: kind = "intersection with " + point.other; break;
    }
    return kind + "  x = " + fifteenDigits(point.x) + "  y = " + fifteenDigits(point.y);
}

std::string markClipboardText(const MarkedPoint& point) { return shortestDigits(point.x) + ", " + shortestDigits(point.y); }
