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
    } cases[] = {
        {"the cubic", "x^3-3*x", minusTenToTen, {1}, {-1}},
        {"the default parabola", "x^2-10", minusTenToTen, {0}, {}},
        {"cosine", "cos(x)", minusTenToTen, {-3 * pi, -pi, pi, 3 * pi}, {-2 * pi, 0, 2 * pi}},
        {"a corner", "abs(x-0.123)-5", minusTenToTen, {0.123}, {}},
        {"a turn off the samples", "(x-0.0105)^2", minusTenToTen, {0.0105}, {}},
        {"a turn far from zero", "5-(x-1234.5678)^2", AnalysisRange{1000, 2000, false}, {}, {1234.5678}},
        {"a constant has none", "5", minusTenToTen, {}, {}},
        {"flat stretches have none", "gt(x,1)-lt(x,-1)", minusTenToTen, {}, {}},
        {"rounding noise is no turn", "sin(x)^2+cos(x)^2", minusTenToTen, {}, {}},
        {"a pole is no maximum", "1/x^2", AnalysisRange{-9.99, 10.01, false}, {}, {}},
        {"a turn on a logarithmic axis", "(ln(x)-1)^2", AnalysisRange{0.01, 100, true}, {std::exp(1.0)}, {}},
        {"the range's ends are no turns", "x", minusTenToTen, {}, {}},
    };
    for (const Case& c : cases) {
        CurveFeatures f = featuresOf(c.text, c.range);
        expectXs(xsOf(f.minima), c.minima, extremumTolerance, std::string(c.shows) + ": minima");
        expectXs(xsOf(f.maxima), c.maxima, extremumTolerance, std::string(c.shows) + ": maxima");
    }
}

TEST(Extrema, NoneMadeUpAndNoneMissedOnTheEnds) {
    struct Case {
        const char* shows;
        std::string text;
        AnalysisRange range;
        std::vector<double> minima, maxima;
        double tolerance;
    } cases[] = {
        {"the limits of a jump are no turns", "atan(1/(x-0.3))", minusTenToTen, {}, {}, 0},
        {"nor of a jump through zero", "atan(1/(x-0.3))", AnalysisRange{-9.99, 10.01, false}, {}, {}, 0},
        {"a turn inside the first piece", "(x-0.0004)^2-1E-8", AnalysisRange{0, 1, false}, {4e-4}, {}, 1e-12},
        {"a turn inside the last piece", "1E-8-(x-0.9996)^2", AnalysisRange{0, 1, false}, {}, {0.9996}, 1e-12},
        // f is exactly 1 for |x| below 1.2E-4: the flat band's shortest decimal is 0.
        {"a flat band off the samples", "x^4+1", AnalysisRange{-9.99, 10.01, false}, {0}, {}, 0},
        {"and off them the other way", "x^4+1", AnalysisRange{-10, 20, false}, {0}, {}, 0},
    };
    for (const Case& c : cases) {
        CurveFeatures f = featuresOf(c.text, c.range);
        expectXs(xsOf(f.minima), c.minima, c.tolerance, std::string(c.shows) + ": minima");
        expectXs(xsOf(f.maxima), c.maxima, c.tolerance, std::string(c.shows) + ": maxima");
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
