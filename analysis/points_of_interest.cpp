#include "analysis/points_of_interest.h"

#include <memory>

#include "plot/drawing_watch.h"
#include "plot/quiet_evaluation.h"

namespace {

// The samples of every curve, taken once and shared by its own scan and by its pairs.
struct SampledGraph {
    const AnalysisGraph& graph;
    const AnalysisRange& range;
    std::vector<CurveFunction> functions;
    std::vector<std::unique_ptr<CurveSamples>> samples;
    EvalContext context;

    SampledGraph(const AnalysisGraph& g, const AnalysisRange& r) : graph(g), range(r) {
        functions.reserve(graph.curves.size());
        for (const GraphCurve& curve : graph.curves) functions.push_back(curveFunction(graph, curve));
        samples.resize(graph.curves.size());
    }

    AnalysedFunction function(int curve) {
        return AnalysedFunction{&functions[static_cast<size_t>(curve)], nullptr, &context};
    }

    const CurveSamples& sampled(int curve) {
        std::unique_ptr<CurveSamples>& s = samples[static_cast<size_t>(curve)];
        if (!s) {
            s = std::make_unique<CurveSamples>();
            sampleFunction(function(curve), range, *s);
        }
        return *s;
    }

    void features(int curve, CurveFeatures& out) {
        scanFunction(function(curve), range, sampled(curve), ScanExtrema::Report, out);
    }

    // Where curves a and b meet: the roots of a - b.
    void meet(int a, int b, CurveSamples& difference, CurveFeatures& scratch, std::vector<Intersection>& out) {
        int first = a < b ? a : b, second = a < b ? b : a;
        subtractSamples(sampled(first), sampled(second), difference);
        AnalysedFunction f{&functions[static_cast<size_t>(first)], &functions[static_cast<size_t>(second)], &context};
        scanFunction(f, range, difference, ScanExtrema::OnlyNearZero, scratch);
        for (const PointXY& root : scratch.roots) {
            double y = evaluateCurve(functions[static_cast<size_t>(first)], context, root.x);
            out.push_back(Intersection{first, second, root.x, y});
        }
    }
};

}  // namespace

void findGraphPoints(const AnalysisGraph& graph, const AnalysisRange& range, GraphPoints& points) {
    points.curves.assign(graph.curves.size(), CurveFeatures{});
    points.intersections.clear();
    if (!rangeIsUsable(range)) return;
    QuietEvaluation quiet;
    SampledGraph sampled(graph, range);
    const int count = static_cast<int>(graph.curves.size());
    // A stop asked for (a time limit, Escape) ends the search with what it found so far.
    for (int c = 0; c < count && !drawingStopRequested(); ++c) sampled.features(c, points.curves[static_cast<size_t>(c)]);
    const int intersecting = count < maximumIntersectingCurves ? count : maximumIntersectingCurves;
    auto difference = std::make_unique<CurveSamples>();
    CurveFeatures scratch;
    for (int a = 0; a < intersecting && !drawingStopRequested(); ++a)
        for (int b = a + 1; b < intersecting && !drawingStopRequested(); ++b)
            sampled.meet(a, b, *difference, scratch, points.intersections);
}

void findCurvePoints(const AnalysisGraph& graph, int curve, const AnalysisRange& range, CurveFeatures& features,
                     std::vector<Intersection>& intersections) {
    features = CurveFeatures{};
    intersections.clear();
    const int count = static_cast<int>(graph.curves.size());
    if (!rangeIsUsable(range) || curve < 0 || curve >= count) return;
    QuietEvaluation quiet;
    SampledGraph sampled(graph, range);
    sampled.features(curve, features);
    auto difference = std::make_unique<CurveSamples>();
    CurveFeatures scratch;
    for (int other = 0; other < count && !drawingStopRequested(); ++other)
        if (other != curve) sampled.meet(curve, other, *difference, scratch, intersections);
}
