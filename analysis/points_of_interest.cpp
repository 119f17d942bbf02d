#include "analysis/points_of_interest.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "analysis/block_bounds.h"
#include "plot/drawing_watch.h"
#include "plot/quiet_evaluation.h"

namespace {

// The interval runs a graph's pair searches share: a graph of n curves has n(n-1)/2 pairs, and a
// difference's bounds, taken curve by curve, stay wide where the curves are close. Each pair
// may spend an equal share of what is left (what pairs of curves far apart leave goes to the
// later ones), and never fewer than pairRunsAtLeast: past them, what is left of a pair's range
// is undecided rather than the whole graph slow.
constexpr long pairRunsShared = 8000;
constexpr long pairRunsAtLeast = 32;

struct PairRuns {
    long left = pairRunsShared;
    long pairsLeft = 0;

    long next() const { return std::max(pairRunsAtLeast, left / std::max(pairsLeft, 1L)); }
    void spent(long runs) {
        left = std::max(0L, left - runs);
        --pairsLeft;
    }
};

// The samples of every curve, taken once and shared by its own scan and by its pairs.
struct SampledGraph {
    const AnalysisGraph& graph;
    const AnalysisRange& range;
    std::vector<CurveFunction> functions;
    std::vector<CompiledExpression> intervalForms;
    std::vector<std::unique_ptr<BlockBounds>> blocks;  // each curve's bounds, computed as asked for
    std::vector<std::unique_ptr<CurveSamples>> samples;
    EvalContext context;

    SampledGraph(const AnalysisGraph& g, const AnalysisRange& r) : graph(g), range(r) {
        const size_t count = graph.curves.size();
        functions.reserve(count);
        intervalForms.resize(count);
        for (size_t c = 0; c < count; ++c) {
            functions.push_back(curveFunction(graph, graph.curves[c]));
            attachIntervalForm(functions.back(), intervalForms[c]);
            blocks.push_back(std::make_unique<BlockBounds>(functions.back(), range));
        }
        samples.resize(count);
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
        ScanBounds bounds{blocks[static_cast<size_t>(curve)].get(), nullptr};
        scanFunction(function(curve), range, sampled(curve), ScanExtrema::Report, out, &bounds);
    }

    // Where curves a and b meet: the roots of a - b.
    void meet(int a, int b, PairRuns& runs, CurveSamples& difference, CurveFeatures& scratch, std::vector<Intersection>& out,
              std::vector<PairNote>* notes) {
        int first = a < b ? a : b, second = a < b ? b : a;
        if (samplesCoincide(sampled(first), sampled(second))) {
            runs.spent(0);
            if (notes != nullptr) notes->push_back(PairNote{first, second, true, {}});
            return;
        }
        subtractSamples(sampled(first), sampled(second), difference);
        AnalysedFunction f{&functions[static_cast<size_t>(first)], &functions[static_cast<size_t>(second)], &context};
        long spent = 0;
        ScanBounds bounds{blocks[static_cast<size_t>(first)].get(), blocks[static_cast<size_t>(second)].get(), runs.next(), &spent};
        scanFunction(f, range, difference, ScanExtrema::OnlyNearZero, scratch, &bounds);
        runs.spent(spent);
        for (const PointXY& root : scratch.roots) {
            double y = evaluateCurve(functions[static_cast<size_t>(first)], context, root.x);
            out.push_back(Intersection{first, second, root.x, y});
        }
        if (notes != nullptr && !scratch.undecided.empty()) notes->push_back(PairNote{first, second, false, scratch.undecided});
    }
};

}  // namespace

void findGraphPoints(const AnalysisGraph& graph, const AnalysisRange& range, GraphPoints& points) {
    points.curves.assign(graph.curves.size(), CurveFeatures{});
    points.intersections.clear();
    points.pairs.clear();
    if (!rangeIsUsable(range)) return;
    QuietEvaluation quiet;
    SampledGraph sampled(graph, range);
    const int count = static_cast<int>(graph.curves.size());
    // A stop asked for (a time limit, Escape) ends the search with what it found so far.
    for (int c = 0; c < count && !drawingStopRequested(); ++c) sampled.features(c, points.curves[static_cast<size_t>(c)]);
    const int intersecting = count < maximumIntersectingCurves ? count : maximumIntersectingCurves;
    auto difference = std::make_unique<CurveSamples>();
    CurveFeatures scratch;
    PairRuns runs{pairRunsShared, static_cast<long>(intersecting) * (intersecting - 1) / 2};
    for (int a = 0; a < intersecting && !drawingStopRequested(); ++a)
        for (int b = a + 1; b < intersecting && !drawingStopRequested(); ++b)
            sampled.meet(a, b, runs, *difference, scratch, points.intersections, &points.pairs);
}

void findCurvePoints(const AnalysisGraph& graph, int curve, const AnalysisRange& range, CurveFeatures& features,
                     std::vector<Intersection>& intersections, std::vector<PairNote>* pairs) {
    features = CurveFeatures{};
    intersections.clear();
    if (pairs != nullptr) pairs->clear();
    const int count = static_cast<int>(graph.curves.size());
    if (!rangeIsUsable(range) || curve < 0 || curve >= count) return;
    QuietEvaluation quiet;
    SampledGraph sampled(graph, range);
    sampled.features(curve, features);
    auto difference = std::make_unique<CurveSamples>();
    CurveFeatures scratch;
    PairRuns runs{pairRunsShared, count - 1};
    for (int other = 0; other < count && !drawingStopRequested(); ++other)
        if (other != curve) sampled.meet(curve, other, runs, *difference, scratch, intersections, pairs);
}

bool samplesCoincide(const CurveSamples& first, const CurveSamples& second) {
    // Rounding of texts that differ but compute the same (x and 2*x/2, sin(x) and -sin(-x)).
    constexpr double roundings = 4 * std::numeric_limits<double>::epsilon();
    bool anyDefined = false;
    for (size_t n = 0; n < static_cast<size_t>(scanPoints); ++n) {
        const double u = first.y[n], v = second.y[n];
        if (std::isnan(u) != std::isnan(v)) return false;
        if (std::isnan(u)) continue;
        anyDefined = true;
        if (std::fabs(u - v) > roundings * (std::fabs(u) + std::fabs(v))) return false;
    }
    return anyDefined;
}
