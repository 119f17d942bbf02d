// Local minima and maxima against closed forms: to 1e-8 in x, inside the range only, none on
// a constant stretch, and no maximum at a pole.
#include <cmath>
#include <numbers>

#include "tests/analysis/analysis_fixture.h"

namespace {

constexpr double pi = std::numbers::pi;
constexpr double extremumTolerance = 1e-8;

TEST(Extrema, MatchClosedForms) {
    struct Case {
        const char* shows;
        std::string text;
        AnalysisRange range;
        std::vector<double> minima, maxima;
        // Whether the slope's bounds may leave stretches undecided: an identity that they
        // cannot see has bounds around 0 everywhere.
        bool undecided = false;
    } cases[] = {
        {"the cubic", "x^3-3*x", minusTenToTen, {1}, {-1}},
        {"the default parabola", "x^2-10", minusTenToTen, {0}, {}},
        {"cosine", "cos(x)", minusTenToTen, {-3 * pi, -pi, pi, 3 * pi}, {-2 * pi, 0, 2 * pi}},
        {"a corner", "abs(x-0.123)-5", minusTenToTen, {0.123}, {}},
        {"a turn off the samples", "(x-0.0105)^2", minusTenToTen, {0.0105}, {}},
        {"a turn far from zero", "5-(x-1234.5678)^2", AnalysisRange{1000, 2000, false}, {}, {1234.5678}},
        {"a constant has none", "5", minusTenToTen, {}, {}},
        {"flat stretches have none", "gt(x,1)-lt(x,-1)", minusTenToTen, {}, {}},
        {"rounding noise is no turn", "sin(x)^2+cos(x)^2", minusTenToTen, {}, {}, true},
        {"a pole is no maximum", "1/x^2", AnalysisRange{-9.99, 10.01, false}, {}, {}},
        {"a turn on a logarithmic axis", "(ln(x)-1)^2", AnalysisRange{0.01, 100, true}, {std::exp(1.0)}, {}},
        {"the range's ends are no turns", "x", minusTenToTen, {}, {}},
    };
    for (const Case& c : cases) {
        CurveFeatures f = featuresOf(c.text, c.range);
        expectXs(xsOf(f.minima), c.minima, extremumTolerance, std::string(c.shows) + ": minima");
        expectXs(xsOf(f.maxima), c.maxima, extremumTolerance, std::string(c.shows) + ": maxima");
        EXPECT_TRUE(c.undecided || f.undecided.empty()) << c.shows;
    }
}

// A curve's turns within a tolerance, and nothing left undecided.
struct TurnCase {
    const char* shows;
    std::string text;
    AnalysisRange range;
    std::vector<double> minima, maxima;
    double tolerance;
};

template <size_t N>
void expectTurns(const TurnCase (&cases)[N]) {
    for (const TurnCase& c : cases) {
        CurveFeatures f = featuresOf(c.text, c.range);
        expectXs(xsOf(f.minima), c.minima, c.tolerance, std::string(c.shows) + ": minima");
        expectXs(xsOf(f.maxima), c.maxima, c.tolerance, std::string(c.shows) + ": maxima");
        EXPECT_TRUE(f.undecided.empty()) << c.shows;
    }
}

TEST(Extrema, NoneMadeUpAndNoneMissedOnTheEnds) {
    const TurnCase cases[] = {
        {"the limits of a jump are no turns", "atan(1/(x-0.3))", minusTenToTen, {}, {}, 0},
        {"nor of a jump through zero", "atan(1/(x-0.3))", AnalysisRange{-9.99, 10.01, false}, {}, {}, 0},
        {"a turn inside the first piece", "(x-0.0004)^2-1E-8", AnalysisRange{0, 1, false}, {4e-4}, {}, 1e-12},
        {"a turn inside the last piece", "1E-8-(x-0.9996)^2", AnalysisRange{0, 1, false}, {}, {0.9996}, 1e-12},
        // f is exactly 1 for |x| below 1.2E-4: the flat band's shortest decimal is 0.
        {"a flat band off the samples", "x^4+1", AnalysisRange{-9.99, 10.01, false}, {0}, {}, 0},
        {"and off them the other way", "x^4+1", AnalysisRange{-10, 20, false}, {0}, {}, 0},
        // cn's slope is 0 at 0: an end where f turns is no turn inside, and leaves nothing open.
        {"a level end", "cn(x,0.5)", AnalysisRange{0, 10, false}, {3.371500709625192}, {6.743001419250384}, 1e-9},
    };
    expectTurns(cases);
}

// Turns that no sample shows and no root forces: the slope's bounds find them, or prove that
// there are none, over every stretch of the range.
TEST(Extrema, FoundWhereNeitherSamplesNorRootsShowThem) {
    const TurnCase cases[] = {
        // 1E-4 wide: the samples beside it, 0.02 apart, all give 1 exactly.
        {"a narrow bump", "1+exp(0-((x-0.0123)*1E4)^2)", minusTenToTen, {}, {0.0123}, 1e-12},
        {"and a narrow dip", "2-exp(0-((x+4.0007)*1E5)^2)", minusTenToTen, {-4.0007}, {}, 1e-12},
        {"a level inflection is no turn", "x^3/100", minusTenToTen, {}, {}, 0},
        {"nor is a pole", "tan(x)", minusTenToTen, {}, {}, 0},
        // Beside each turn the slope's terms (5x^4, 15x^2) cancel to far less than their bounds'
        // width: the sides are proved in pieces as wide as their distance from the turn.
        {"the sides of a turn", "x^5-5*x^3+4*x", minusTenToTen,
         {-std::sqrt((15 - std::sqrt(145.0)) / 10), std::sqrt((15 + std::sqrt(145.0)) / 10)},
         {-std::sqrt((15 + std::sqrt(145.0)) / 10), std::sqrt((15 - std::sqrt(145.0)) / 10)}, 1e-9},
    };
    expectTurns(cases);
}

// Where the slope's bounds overestimate at every scale, what they leave open is a stretch
// beside the trouble, not the rest of the range: sin(x)/x has no value at 0, and beside it the
// slope's two terms cancel.
TEST(Extrema, WhatTheBoundsCannotSeeStaysUndecidedBesideIt) {
    CurveFeatures f = featuresOf("sin(x)/x");
    expectXs(xsOf(f.minima), {-4.493409457909064, 4.493409457909064}, 1e-9, "minima");
    expectXs(xsOf(f.maxima), {-7.725251836937707, 7.725251836937707}, 1e-9, "maxima");
    ASSERT_FALSE(f.undecided.empty());
    EXPECT_GE(f.undecided.front().from, -0.1);
    EXPECT_LE(f.undecided.back().to, 0.1);
}

// A fuzz finding: f is 1/x but 0 at 0, so the sample at -0.02 lies below both of its
// neighbours. Brent's search toward the pole stopped on the way down, at -0.0153, and that
// point was listed as a minimum: f falls on beside it.
TEST(Extrema, NoneOnTheWayDownToAPoleThatHasAValue) {
    const CurveFeatures f = featuresOf("1/s0/(/*x(-/()(xx1/+)\xff\xff\xff\xffn(atan(2/(x-0\x01at/((x/1/(n!\n-1atwo");
    for (const PointXY& m : f.minima) EXPECT_FALSE(m.x > -0.04 && m.x < 0) << m.x;
    for (const PointXY& m : f.maxima) EXPECT_FALSE(m.x > 0 && m.x < 0.04) << m.x;
}

TEST(Extrema, AllOfThemWhereTheyComeFasterThanTheSamples) {
    // sin(x)+2 has no root to show its turns: 32 of them in every sample step, at (n + 1/2) pi.
    CurveFeatures f = featuresOf("sin(x)+2", AnalysisRange{1e6, 1.1e6, false});
    EXPECT_TRUE(f.undecided.empty());
    ASSERT_EQ(f.minima.size() + f.maxima.size(), 31831u);
    for (const std::vector<PointXY>* turns : {&f.minima, &f.maxima}) {
        for (size_t i = 0; i < turns->size(); i += 499) {
            const double x = (*turns)[i].x;
            const double n = std::round(x / pi - 0.5);
            EXPECT_TRUE(closeTo(x, (n + 0.5) * pi, 1e-15)) << i;
            EXPECT_EQ(std::fmod(std::fabs(n), 2.0) == 0.0, turns == &f.maxima) << x;
        }
    }
}

TEST(Extrema, CarryTheirValues) {
    CurveFeatures f = featuresOf("x^3-3*x");
    ASSERT_EQ(f.minima.size(), 1u);
    ASSERT_EQ(f.maxima.size(), 1u);
    EXPECT_TRUE(closeTo(f.minima[0].y, -2, 1e-15));
    EXPECT_TRUE(closeTo(f.maxima[0].y, 2, 1e-15));
}

}  // namespace
