// Roots against closed forms, and the traps of a sampled search: poles, jumps, touching roots,
// two roots within one sample step, logarithmic axes.
#include <algorithm>
#include <boost/math/special_functions/ellint_1.hpp>
#include <cmath>
#include <numbers>

#include "analysis/graph_curves.h"
#include "plot/quiet_evaluation.h"
#include "tests/analysis/analysis_fixture.h"

namespace {

constexpr double pi = std::numbers::pi;
constexpr double rootTolerance = 1e-13;

std::vector<double> multiples(double of, int from, int to) {
    std::vector<double> xs;
    for (int n = from; n <= to; ++n) xs.push_back(n * of);
    return xs;
}

TEST(Roots, MatchClosedForms) {
    const double K = boost::math::ellint_1(0.5);  // sn(x, 0.5) is zero at multiples of 2K
    struct Case {
        const char* shows;
        std::string text;
        int degrees;
        AnalysisRange range;
        std::vector<double> roots;
    } cases[] = {
        {"the default parabola", "x^2-10", 0, minusTenToTen, {-std::sqrt(10.0), std::sqrt(10.0)}},
        {"sine in radians", "sin(x)", 0, minusTenToTen, multiples(pi, -3, 3)},
        {"sine in degrees", "sin(x)", 1, AnalysisRange{-700, 700, false}, multiples(180, -3, 3)},
        {"a cubic with three roots", "x^3-3*x", 0, minusTenToTen, {-std::sqrt(3.0), 0, std::sqrt(3.0)}},
        {"tan: roots, not its poles", "tan(x)", 0, minusTenToTen, multiples(pi, -3, 3)},
        {"a pole and no root", "1/(x-1)", 0, AnalysisRange{-9.99, 10.01, false}, {}},
        {"a pole of even order", "1/(x-1)^2", 0, AnalysisRange{-9.99, 10.01, false}, {}},
        {"a step through zero is no root", "gt(x,0.5)-0.5", 0, minusTenToTen, {}},
        {"the elliptic sine", "sn(x,0.5)", 0, AnalysisRange{-1, 30, false}, multiples(2 * K, 0, 8)},
        {"a logarithmic X axis", "sin(ln(x))", 0, AnalysisRange{1e-3, 1e3, true},
         {std::exp(-2 * pi), std::exp(-pi), 1, std::exp(pi), std::exp(2 * pi)}},
        {"no samples at all where undefined", "sqrt(x-20)", 0, minusTenToTen, {}},
        {"only the defined part", "sqrt(x)-2", 0, minusTenToTen, {4}},
    };
    for (const Case& c : cases) expectXs(xsOf(featuresOf(c.text, c.range, c.degrees).roots), c.roots, rootTolerance, c.shows);
}

TEST(Roots, AreBracketedToAdjacentDoubles) {
    // sqrt(10) correctly rounded, or the double next to it: never further.
    CurveFeatures f = featuresOf("x^2-10");
    ASSERT_EQ(f.roots.size(), 2u);
    double r = std::sqrt(10.0);
    EXPECT_LE(std::fabs(f.roots[1].x - r), std::nextafter(r, 4.0) - r);
    EXPECT_LE(std::fabs(f.roots[1].y), 1e-14);
}

TEST(Roots, TouchingAndCloseRootsBetweenSamples) {
    // -9.99..10.01 puts no sample on 0: the turn lies between two samples.
    const AnalysisRange offset{-9.99, 10.01, false};
    struct Case {
        const char* shows;
        std::string text;
        AnalysisRange range;
        std::vector<double> roots;
        double tolerance;
    } cases[] = {
        {"x^2 touches zero on a sample", "x^2", minusTenToTen, {0}, 1e-8},
        {"x^2 touches zero between samples", "x^2", offset, {0}, 1e-8},
        {"a touching root off zero", "(x-2.5)^2", offset, {2.5}, 1e-8},
        {"two roots within one step", "x^2-0.000001", offset, {-0.001, 0.001}, rootTolerance},
        {"two roots with a sample between", "x^2-0.000001", minusTenToTen, {-0.001, 0.001}, rootTolerance},
        {"a maximum that touches from below", "-(x-1)^2", offset, {1}, 1e-8},
        {"a minimum that stays above zero", "x^2+0.001", offset, {}, 0},
    };
    for (const Case& c : cases) expectXs(xsOf(featuresOf(c.text, c.range).roots), c.roots, c.tolerance, c.shows);
}

TEST(Roots, WhereRoundingOrPolesMislead) {
    struct Case {
        const char* shows;
        std::string text;
        int degrees;
        AnalysisRange range;
        std::vector<double> roots;
        double tolerance;
    } cases[] = {
        {"samples 80 doubles apart", "sin(x)", 0, AnalysisRange{1e12, 1e12 + 10, false},
         {1e12 + 0.6576247591367864, 1e12 + 3.7992174127265796, 1e12 + 6.940810066316373}, 2e-16},
        {"samples 450 doubles apart", "x*x-2", 0, AnalysisRange{1.4142135623, 1.4142135624, false}, {std::sqrt(2.0)}, 1e-15},
        {"gamma returns its argument at its poles", "gamma(x)", 0, AnalysisRange{-5, 5, false}, {}, 0},
        {"and so meets -2 at -2", "gamma(x)+2", 0, AnalysisRange{-5.01, 5, false},
         {-4.9958032776314845, -4.02022109624984, -2.904788160128455, -2.2192619775129465}, 1e-12},
        {"a minimum of 1E-17 is no root", "x^2+1E-17", 0, minusTenToTen, {}, 0},
        {"roots 2E-10 apart stay two", "x^2-1E-20", 0, minusTenToTen, {-1e-10, 1e-10}, 1e-24},
        {"a root on the end that rounding moves out", "sin(x)", 1, AnalysisRange{0, 720, false}, {0, 180, 360, 540, 720}, 1e-13},
        {"two roots inside the first piece", "(x-0.0004)^2-1E-8", 0, AnalysisRange{0, 1, false}, {3e-4, 5e-4}, 1e-15},
        {"and inside the last one", "(x+0.0004)^2-1E-8", 0, AnalysisRange{-1, 0, false}, {-5e-4, -3e-4}, 1e-15},
    };
    for (const Case& c : cases) expectXs(xsOf(featuresOf(c.text, c.range, c.degrees).roots), c.roots, c.tolerance, c.shows);
}

TEST(Roots, AllOfThemWhereTheyComeFasterThanTheSamples) {
    struct Case {
        const char* shows;
        std::string text;
        AnalysisRange range;
        int first, last;  // the roots are n * pi / scale for n from first to last
        double scale;
    } cases[] = {
        {"32 roots in every sample step", "sin(x)", AnalysisRange{1e6, 1.1e6, false}, 318310, 350140, 1},
        {"3 roots in every sample step", "sin(1000*x)", minusTenToTen, -3183, 3183, 1000},
    };
    for (const Case& c : cases) {
        CurveFeatures f = featuresOf(c.text, c.range);
        ASSERT_EQ(f.roots.size(), static_cast<size_t>(c.last - c.first + 1)) << c.shows;
        EXPECT_TRUE(f.undecided.empty()) << c.shows;
        for (size_t i = 0; i < f.roots.size(); i += 997)
            EXPECT_TRUE(closeTo(f.roots[i].x, (c.first + static_cast<double>(i)) * pi / c.scale, 1e-15)) << c.shows << " #" << i;
        // And a turn between every two of them, at (n + 1/2) pi / scale, a maximum of 1 where n
        // is even, a minimum of -1 where it is odd.
        std::vector<PointXY> turns = f.minima;
        turns.insert(turns.end(), f.maxima.begin(), f.maxima.end());
        std::sort(turns.begin(), turns.end(), [](const PointXY& p, const PointXY& q) { return p.x < q.x; });
        const double firstTurn = std::ceil(c.range.from * c.scale / pi - 0.5), lastTurn = std::floor(c.range.to * c.scale / pi - 0.5);
        ASSERT_EQ(turns.size(), static_cast<size_t>(lastTurn - firstTurn + 1)) << c.shows;
        for (size_t i = 0; i < turns.size(); ++i) {
            const double n = firstTurn + static_cast<double>(i);
            if (!closeTo(turns[i].x, (n + 0.5) * pi / c.scale, 1e-9) || std::fabs(std::fabs(turns[i].y) - 1) > 1e-12 ||
                (turns[i].y > 0) != (std::fmod(n, 2) == 0)) {
                ADD_FAILURE() << c.shows << " turn #" << i << " at " << turns[i].x << " is " << turns[i].y;
                break;
            }
        }
    }
}

// A second root closer to a root found than the search looks is not found, but not lost in
// silence either: the found root's neighbourhood is undecided. Single, touching and close but
// separated roots leave nothing undecided.
TEST(Roots, ARootCrowdedBesideAnotherIsUndecided) {
    struct Case {
        const char* shows;
        const char* text;
        double hidden;  // a root that must lie in an undecided range, or NaN: none undecided
    } cases[] = {
        {"1e-7 beside a root on a sample", "(x-1)*(x-1.0000001)*(x+2)", 1.0000001},
        {"1e-7 beside a root between samples", "(x-1.001)*(x-1.0010001)*(x+2)", 1.0010001},
        {"a touching root", "x^2", std::nan("")},
        {"a root of order 3", "x^3", std::nan("")},
        {"two roots 2E-10 apart, both found", "x^2-1E-20", std::nan("")},
    };
    for (const Case& c : cases) {
        const CurveFeatures f = featuresOf(c.text);
        if (std::isnan(c.hidden)) {
            EXPECT_TRUE(f.undecided.empty()) << c.shows;
            continue;
        }
        const bool found = std::any_of(f.roots.begin(), f.roots.end(), [&](const PointXY& r) { return closeTo(r.x, c.hidden, 1e-15); });
        const bool flagged = std::any_of(f.undecided.begin(), f.undecided.end(),
                                         [&](const XRange& r) { return r.from <= c.hidden && c.hidden <= r.to; });
        EXPECT_TRUE(found || flagged) << c.shows;
    }
}

TEST(Roots, OverARangeWiderThanTheLargestDouble) {
    const AnalysisRange widest{-1e308, 1e308, false};
    expectXs(xsOf(featuresOf("x-1", widest).roots), {1}, 0, "a line");
    expectXs(xsOf(featuresOf("x^2-2", widest).roots), {-std::sqrt(2.0), std::sqrt(2.0)}, 0, "x^2 overflows beside the roots");
}

// "^" and "!" in one chain: only the interpreter reads the text, so nothing bounds it. What
// the samples show is listed, and the whole range is undecided, for the curve and its pairs.
TEST(Roots, ATextNoBoundsCanReadIsUndecidedThroughout) {
    GraphPoints points;
    findGraphPoints(graphOf({"x^2!", "x/10"}), minusTenToTen, points);
    const CurveFeatures& f = points.curves.at(0);
    EXPECT_EQ(f.minima.size(), 2u) << "Gamma's minimum at x^2 = 0.4616..., either side of 0";
    ASSERT_EQ(f.undecided.size(), 1u);
    EXPECT_EQ(f.undecided[0].from, -10);
    EXPECT_EQ(f.undecided[0].to, 10);
    ASSERT_EQ(points.pairs.size(), 1u);
    ASSERT_EQ(points.pairs[0].undecided.size(), 1u);
    EXPECT_EQ(points.pairs[0].undecided[0].to - points.pairs[0].undecided[0].from, 20);
    EXPECT_TRUE(points.curves.at(1).undecided.empty()) << "the other curve has its bounds";
}

// Near 1E308, tan(x) and so f are noise from one double to the next, and f dips near zero here
// and there: a root is only where f changes sign at neighbouring doubles or is 0 (a fuzz finding
// once took such a dip, 1.2E-8 between 0.62 and 2.25, for a touching root).
TEST(Roots, NoneMadeUpWhereTheValuesAreNoise) {
    const std::string text = "logx^4+5x^tan(x)1.001^4+51/(x^021";
    const CurveFeatures features = featuresOf(text, AnalysisRange{-1e308, 1e308, false});
    const AnalysisGraph graph = graphOf({text});
    const CurveFunction curve = curveFunction(graph, graph.curves[0]);
    EvalContext context;
    QuietEvaluation quiet;
    for (const PointXY& root : features.roots) {
        const double y = evaluateCurve(curve, context, root.x);
        bool zeroOrChange = y == 0;
        for (double beside : {std::nextafter(root.x, -HUGE_VAL), std::nextafter(root.x, HUGE_VAL)}) {
            const double v = evaluateCurve(curve, context, beside);
            zeroOrChange = zeroOrChange || v == 0 || (v < 0) != (y < 0);
        }
        EXPECT_TRUE(zeroOrChange) << root.x << ": " << y;
    }
}

TEST(Roots, NoneOnFlatOrUnusableRanges) {
    EXPECT_TRUE(featuresOf("0").roots.empty()) << "a curve that is zero everywhere has no single root";
    EXPECT_TRUE(featuresOf("x", AnalysisRange{1, 1, false}).roots.empty()) << "an empty range";
    EXPECT_TRUE(featuresOf("x", AnalysisRange{-1, 1, true}).roots.empty()) << "a logarithmic range through 0";
}

}  // namespace
