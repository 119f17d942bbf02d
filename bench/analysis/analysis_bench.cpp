// The analysis at the speed a graph window needs: every point of interest of the 34-function
// graph over -10..10 (target: under 10 ms, so the points can follow every repaint), the points
// of one selected curve of it, and one area of a special function (target: under 1 ms).
// "evaluations" counts the function evaluations of one run, "allocs" its heap allocations.
#include <benchmark/benchmark.h>

#include <string>

#include "analysis/definite_integral.h"
#include "analysis/graph_curves.h"
#include "analysis/points_of_interest.h"
#include "bench/expr/allocation_counter.h"
#include "bench/support/thirty_four_functions.h"
#include "expr/preprocess.h"
#include "plot/quiet_evaluation.h"
#include "plot/split_items.h"

namespace {

AnalysisGraph thirtyFourCurves() {
    std::string text = thirtyFourFunctionsText();
    extractFunctionText(text);
    ItemList items;
    splitItems(text, true, items);
    AnalysisGraph graph;
    graph.fixed.k2 = 1;  // the cosines are curves, not flat lines
    for (std::string_view item : items.items)
        graph.curves.push_back(GraphCurve{std::string(item), false, false, 0, std::string(item)});
    graph.range = AnalysisRange{-10, 10, false};
    return graph;
}

size_t pointCount(const GraphPoints& points) {
    size_t n = points.intersections.size();
    for (const CurveFeatures& f : points.curves) n += f.roots.size() + f.minima.size() + f.maxima.size();
    return n;
}

void allPointsOfThirtyFourCurves(benchmark::State& state) {
    const AnalysisGraph graph = thirtyFourCurves();
    GraphPoints points;
    std::uint64_t before = allocationCount();
    for (auto _ : state) {
        findGraphPoints(graph, graph.range, points);
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = static_cast<double>(pointCount(points));
    state.counters["allocs"] = static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(allPointsOfThirtyFourCurves)->Unit(benchmark::kMillisecond);

void pointsOfOneSelectedCurve(benchmark::State& state) {
    const AnalysisGraph graph = thirtyFourCurves();
    CurveFeatures features;
    std::vector<Intersection> meets;
    for (auto _ : state) {
        findCurvePoints(graph, 0, graph.range, features, meets);
        benchmark::DoNotOptimize(meets);
    }
    state.counters["intersections"] = static_cast<double>(meets.size());
}
BENCHMARK(pointsOfOneSelectedCurve)->Unit(benchmark::kMillisecond);

void areaOfASpecialFunction(benchmark::State& state, const char* text, double a, double b) {
    CurveFunction curve{text, 0, 0, {}};
    EvalContext context;
    QuietEvaluation quiet;
    AnalysedFunction f{&curve, nullptr, &context};
    DefiniteIntegral area;
    for (auto _ : state) {
        area = integrate(f, a, b);
        benchmark::DoNotOptimize(area);
    }
    state.counters["value"] = area.value;
    state.counters["error"] = area.error;
}
BENCHMARK_CAPTURE(areaOfASpecialFunction, sn_over_0_to_10, "sn(x,0.7)", 0.0, 10.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(areaOfASpecialFunction, gamma_over_1_to_4, "gamma(x)", 1.0, 4.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(areaOfASpecialFunction, elliptic_F_over_0_to_1, "F(x,0.9)", 0.0, 1.0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
