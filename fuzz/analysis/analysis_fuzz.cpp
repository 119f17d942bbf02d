// Feeds arbitrary bytes to the analysis of a graph: the first byte picks the x range (and the
// angle unit), the rest is one function text, or two on either side of the first line break,
// whose intersections are looked for too. What must hold for every root reported, of a curve
// or of a pair's difference: f is 0 at it or at a neighbouring double, or changes sign between
// it and one, or (a touching root) is within rounding of 0 there; and where the text has an
// interval form, its bounds over the root and its two neighbouring doubles do not exclude 0.
// And for every turn of a curve: its slope's bounds a hair around it do not keep one sign,
// unless f is flat there (a flat band's turn is placed on its shortest decimal).
// A search runs at most a few seconds: past that the drawing watch asks it to stop, as Escape
// does in the graph window, and what it found so far is checked.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "analysis/function_bounds.h"
#include "analysis/points_of_interest.h"
#include "platform/testing_dialogs.h"
#include "plot/drawing_watch.h"
#include "plot/quiet_evaluation.h"

namespace {

struct RangeChoice {
    double from, to;
    bool logarithmic;
};
constexpr RangeChoice ranges[] = {
    {-10, 10, false},     {-9.99, 10.01, false}, {0, 1, false},          {-1e-6, 1e-6, false},
    {1e12, 1e12 + 10, false}, {-5.01, 5, false}, {0, 720, false},        {1e-3, 1e3, true},
    {-1e308, 1e308, false}, {1, 1.0000001, false}, {-1e6, 1e6, false},  {0.999, 1.001, false},
};
constexpr int rangeCount = static_cast<int>(sizeof ranges / sizeof ranges[0]);
// A touching root's value against f a sample step away.
constexpr double touchingShare = 1e-10;
// Of a long list of roots (sin(x) over -1E6..1E6 has 636619), about this many are checked.
constexpr size_t rootsChecked = 2000;

template <class Check>
void forSomeOf(const std::vector<PointXY>& roots, Check check) {
    const size_t stride = roots.size() / rootsChecked + 1;
    for (size_t i = 0; i < roots.size(); i += stride) check(roots[i].x);
}

[[noreturn]] void finding(const char* what, const std::string& text, double x, double y) {
    std::fprintf(stderr, "analysis_fuzz: %s\n  text \"%s\"\n  at x = %.17g, f = %.17g\n", what, text.c_str(), x, y);
    std::abort();
}

// Asks the search to stop once its time is up.
class SearchBudget {
public:
    SearchBudget() : deadline(std::chrono::steady_clock::now() + std::chrono::seconds(3)), scope(watch) {
        watch.context = this;
        watch.report = [](DrawingWatch& open) {
            auto* budget = static_cast<SearchBudget*>(open.context);
            if (std::chrono::steady_clock::now() >= budget->deadline) open.stopRequested = true;
        };
    }

private:
    std::chrono::steady_clock::time_point deadline;
    DrawingWatch watch;
    DrawingWatchScope scope;
};

bool oppositeSigns(double u, double v) { return (u < 0 && v > 0) || (u > 0 && v < 0); }

void checkRoot(const AnalysedFunction& f, const AnalysisRange& range, const std::string& text, double x) {
    const double below = std::nextafter(x, -HUGE_VAL), above = std::nextafter(x, HUGE_VAL);
    const double y = f(x), fBelow = f(below), fAbove = f(above);
    if (std::isnan(y)) finding("a root where f has no value", text, x, y);
    const bool zeroOrChange = y == 0 || fBelow == 0 || fAbove == 0 || oppositeSigns(y, fBelow) || oppositeSigns(y, fAbove);
    if (!zeroOrChange) {
        const double step = scanStepAt(range, x);
        double around = 0;
        for (double u : {x - step, x + step}) {
            const double v = f(u);
            if (!std::isnan(v)) around = std::fmax(around, std::fabs(v));
        }
        if (!(std::fabs(y) <= touchingShare * around)) finding("a root with neither a zero nor a sign change", text, x, y);
    }
    const FunctionBounds bounds = boundsOver(f, below, above);
    if (bounds.excludesZero()) finding("a root where the bounds exclude 0", text, x, y);
}

// A turn's neighbourhood, as a share of the sample step: wider than the refinement's error.
constexpr double turnShare = 1e-2;

void checkTurn(const AnalysedFunction& f, const AnalysisRange& range, const std::string& text, double x, bool maximum) {
    const double y = f(x);
    if (std::isnan(y)) finding("a turn where f has no value", text, x, y);
    // Below the normal doubles values carry fewer digits, and a turn is placed no better than
    // they tell it (the error marker times cos(x)/x turns at 2.7984 and is flat from 2.798 on).
    if (std::fabs(y) < std::numeric_limits<double>::min()) return;
    const double h = turnShare * scanStepAt(range, x);
    const double a = std::fmax(range.from, x - h), b = std::fmin(range.to, x + h);
    const SlopeBounds slope = slopeOfCurve(*f.curve, a, b);
    if (slope.sign() == 0) return;
    const double fa = f(a), fb = f(b);
    if (fa == y && fb == y) return;  // flat: any point of the band is the turn
    finding(maximum ? "a maximum where the slope keeps its sign" : "a minimum where the slope keeps its sign", text, x, y);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_hooks::enableMessageBoxHook(true);  // the built-ins' boxes go nowhere
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 512) return 0;
    const RangeChoice& choice = ranges[data[0] % rangeCount];
    const int degrees = (data[0] / rangeCount) % 2;
    std::string all(reinterpret_cast<const char*>(data + 1), size - 1);
    if (all.find('\0') != std::string::npos) return 0;
    AnalysisGraph graph;
    graph.angleUnit = degrees;
    const std::size_t newline = all.find('\n');
    for (const std::string& text : {all.substr(0, newline), newline == std::string::npos ? std::string() : all.substr(newline + 1)})
        if (!text.empty() || graph.curves.empty()) graph.curves.push_back(GraphCurve{text, false, false, 0, text});
    const AnalysisRange range{choice.from, choice.to, choice.logarithmic};

    GraphPoints points;
    {
        SearchBudget budget;
        findGraphPoints(graph, range, points);
    }
    QuietEvaluation quiet;
    EvalContext context;
    std::vector<CurveFunction> functions;
    std::vector<CompiledExpression> forms(graph.curves.size());
    for (size_t c = 0; c < graph.curves.size(); ++c) {
        functions.push_back(curveFunction(graph, graph.curves[c]));
        attachIntervalForm(functions.back(), forms[c]);
    }
    for (size_t c = 0; c < graph.curves.size(); ++c) {
        AnalysedFunction f{&functions[c], nullptr, &context};
        forSomeOf(points.curves[c].roots, [&](double x) { checkRoot(f, range, graph.curves[c].text, x); });
        forSomeOf(points.curves[c].minima, [&](double x) { checkTurn(f, range, graph.curves[c].text, x, false); });
        forSomeOf(points.curves[c].maxima, [&](double x) { checkTurn(f, range, graph.curves[c].text, x, true); });
    }
    const size_t stride = points.intersections.size() / rootsChecked + 1;
    for (size_t i = 0; i < points.intersections.size(); i += stride) {
        const Intersection& meet = points.intersections[i];
        AnalysedFunction f{&functions[static_cast<size_t>(meet.first)], &functions[static_cast<size_t>(meet.second)], &context};
        checkRoot(f, range, graph.curves[0].text + " minus " + graph.curves[1].text, meet.x);
    }
    return 0;
}
