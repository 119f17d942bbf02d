// The analysis at the speed a graph window needs: every point of interest of the 34-function
// graph over -10..10 (target: under 10 ms, so the points can follow every repaint), the points
// of one selected curve of it, one area of a special function (target: under 1 ms), and the
// longest table of values of the 34 curves (34 x 572 rows, near the row limit), and the price
// of the interval form per piece: bounds of the values, and slope enclosures.
// "evaluations" counts the function evaluations of one run, "allocs" its heap allocations.
#include <benchmark/benchmark.h>

#include <string>

#include "analysis/definite_integral.h"
#include "analysis/function_bounds.h"
#include "analysis/graph_curves.h"
#include "analysis/points_of_interest.h"
#include "analysis/value_table.h"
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
    // The share of the range, over every curve's and every pair's search, left undecided.
    double undecided = 0, ofCurves = 0;
    for (const CurveFeatures& f : points.curves)
        for (const XRange& r : f.undecided) ofCurves += r.to - r.from;
    undecided = ofCurves;
    for (const PairNote& note : points.pairs)
        for (const XRange& r : note.undecided) undecided += r.to - r.from;
    const double searches = static_cast<double>(points.curves.size() * (points.curves.size() + 1) / 2);
    state.counters["undecided"] = undecided / (searches * (graph.range.to - graph.range.from));
    state.counters["undecidedOfCurves"] = ofCurves / (static_cast<double>(points.curves.size()) * (graph.range.to - graph.range.from));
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
    CompiledExpression intervalForm;
    attachIntervalForm(curve, intervalForm);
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

// The interval form's price: the bounds of each of the 34 curves over each of its 1000 sample
// pieces, against the 1001 evaluations of its samples.
// The 34 curves as functions of x, each with its interval form (kept here: the curves point at
// their steps).
struct CurvesWithForms {
    std::vector<CompiledExpression> steps;
    std::vector<CurveFunction> functions;

    explicit CurvesWithForms(const AnalysisGraph& graph) : steps(graph.curves.size()) {
        for (size_t c = 0; c < graph.curves.size(); ++c) {
            functions.push_back(curveFunction(graph, graph.curves[c]));
            attachIntervalForm(functions.back(), steps[c]);
        }
    }
};

void boundsOfEveryPiece(benchmark::State& state, bool bounds) {
    const AnalysisGraph graph = thirtyFourCurves();
    const CurvesWithForms curves(graph);
    EvalContext context;
    QuietEvaluation quiet;
    for (auto _ : state) {
        for (const CurveFunction& curve : curves.functions) {
            AnalysedFunction f{&curve, nullptr, &context};
            for (int i = 0; i < scanSteps; ++i) {
                double a = scanSample(graph.range, i), b = scanSample(graph.range, i + 1);
                if (bounds) benchmark::DoNotOptimize(boundsOver(f, a, b));
                else benchmark::DoNotOptimize(f(a));
            }
        }
    }
}
BENCHMARK_CAPTURE(boundsOfEveryPiece, bounds, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(boundsOfEveryPiece, values, false)->Unit(benchmark::kMillisecond);

// The slope runner over the same pieces: the enclosures of f' a search for turns asks for.
// "known" is the share of pieces that got a slope, "oneSign" the share whose slope keeps one sign.
void slopesOfEveryPiece(benchmark::State& state) {
    const AnalysisGraph graph = thirtyFourCurves();
    const CurvesWithForms curves(graph);
    double known = 0, oneSign = 0;
    for (auto _ : state) {
        known = oneSign = 0;
        for (const CurveFunction& curve : curves.functions) {
            for (int i = 0; i < scanSteps; ++i) {
                const SlopeBounds s = slopeOfCurve(curve, scanSample(graph.range, i), scanSample(graph.range, i + 1));
                benchmark::DoNotOptimize(s);
                known += s.known;
                oneSign += s.sign() != 0;
            }
        }
    }
    const double pieces = static_cast<double>(curves.functions.size()) * scanSteps;
    state.counters["known"] = known / pieces;
    state.counters["oneSign"] = oneSign / pieces;
}
BENCHMARK(slopesOfEveryPiece)->Unit(benchmark::kMillisecond);

void longestTableOfValues(benchmark::State& state) {
    const AnalysisGraph graph = thirtyFourCurves();
    std::vector<int> curves;
    for (int c = 0; c < static_cast<int>(graph.curves.size()); ++c) curves.push_back(c);
    TableSteps steps;
    planTableSteps(-10, 10, 0.035, static_cast<int>(curves.size()), steps);
    std::vector<ValueRow> rows;
    for (auto _ : state) {
        rows = valueTableRows(graph, curves, steps);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(longestTableOfValues)->Unit(benchmark::kMillisecond);

// The row limit spent on one special function: 20000 rows over 0..19.999.
void longestTableOfOneSpecialFunction(benchmark::State& state, const char* text) {
    AnalysisGraph graph;
    graph.curves.push_back(GraphCurve{text, false, false, 0, text});
    graph.range = AnalysisRange{0, 20, false};
    TableSteps steps;
    planTableSteps(0, 19.999, 0.001, 1, steps);
    std::vector<ValueRow> rows;
    for (auto _ : state) {
        rows = valueTableRows(graph, {0}, steps);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK_CAPTURE(longestTableOfOneSpecialFunction, sn, "sn(x,0.7)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(longestTableOfOneSpecialFunction, gamma, "gamma(x)")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
