// Slopes by Ridders' extrapolation and areas by Gauss-Kronrod against closed forms, and the
// integrals that have no value.
#include <cmath>
#include <numbers>

#include "analysis/definite_integral.h"
#include "analysis/function_bounds.h"
#include "analysis/slope.h"
#include "plot/quiet_evaluation.h"
#include "tests/analysis/analysis_fixture.h"

namespace {

constexpr double pi = std::numbers::pi;

// One curve with its interval form, as the program integrates it.
struct OneCurve {
    explicit OneCurve(const char* text, int degrees = 0) : curve{text, degrees, 0, {}} { attachIntervalForm(curve, steps); }
    CurveFunction curve;
    CompiledExpression steps;
    EvalContext context;
    QuietEvaluation quiet;
    AnalysedFunction f() { return AnalysedFunction{&curve, nullptr, &context}; }
};

TEST(Slope, MatchesClosedForms) {
    struct Case {
        const char* shows;
        const char* text;
        int degrees;
        double x, slope;
    } cases[] = {
        {"the parabola", "x^2-10", 0, 3, 6},
        {"sine", "sin(x)", 0, 1, std::cos(1.0)},
        {"sine in degrees", "sin(x)", 1, 30, std::cos(pi / 6) * pi / 180},
        {"exp", "exp(x)", 0, 1, std::exp(1.0)},
        {"at zero", "x^3-3*x", 0, 0, -3},
        {"far from zero", "sqrt(x)", 0, 1e6, 0.5e-3},
        {"a flat point", "cos(x)", 0, 0, 0},
    };
    for (const Case& c : cases) {
        OneCurve one(c.text, c.degrees);
        Slope s = slopeAt(one.f(), c.x, slopeStartStep(0.02, c.x, false));
        ASSERT_TRUE(s.defined) << c.shows;
        double allowed = 1e-9 * std::fmax(std::fabs(c.slope), 1e-3);
        EXPECT_NEAR(s.value, c.slope, allowed) << c.shows;
        EXPECT_LE(s.error, 1e-6 * std::fmax(std::fabs(c.slope), 1)) << c.shows;
    }
}

// Near a pole, a jump, a kink or a domain edge the first steps reach across it; far from 0
// the steps are only the doubles x + h makes them.
TEST(Slope, BesidePolesKinksAndEdgesAndFarFromZero) {
    const double beforePole = 1.5707963, afterPole = 1.000001, farOut = 1000000000000.5;
    struct Case {
        const char* shows;
        const char* text;
        double x, start;
        bool defined;
        double slope;
    } cases[] = {
        {"a hair before a pole of tan", "tan(x)", beforePole, 0.4, true, 1 / (std::cos(beforePole) * std::cos(beforePole))},
        {"a hair after a pole", "1/(x-1)", afterPole, 0.4, true, -1 / ((afterPole - 1) * (afterPole - 1))},
        {"a kink", "abs(x)", 0, 0.4, false, 0},
        {"a kink 1E-12 away", "abs(x)", 1e-12, 0.4, true, 1},
        {"a kink 1E-9 away on the other side", "abs(x-1E-9)", 0, 0.4, true, -1},
        {"a jump", "lt(x)(0)", 0, 0.4, false, 0},
        {"a domain edge 1E-6 away", "sqrt(x)", 1e-6, 0.4, true, 500},
        {"a logarithm's edge", "ln(x)", 1e-6, 0.4, true, 1e6},
        {"sine far from zero", "sin(x)", farOut, 0.02, true, 0.98760291728149507},
    };
    for (const Case& c : cases) {
        OneCurve one(c.text);
        Slope s = slopeAt(one.f(), c.x, c.start);
        ASSERT_EQ(s.defined, c.defined) << c.shows << ": " << s.value;
        if (c.defined) {
            EXPECT_TRUE(closeTo(s.value, c.slope, 1e-10)) << c.shows;
        }
    }
}

TEST(Slope, UndefinedWhereTheCurveIs) {
    OneCurve root("sqrt(x)");
    EXPECT_FALSE(slopeAt(root.f(), -1, 0.4).defined);
    OneCurve pole("1/x");
    EXPECT_FALSE(slopeAt(pole.f(), 0, 0.4).defined);
    OneCurve edge("sqrt(x)");
    EXPECT_TRUE(slopeAt(edge.f(), 1e-6, slopeStartStep(0.02, 1e-6, true)).defined) << "steps shrink to stay defined";
}

TEST(Area, MatchesClosedForms) {
    struct Case {
        const char* shows;
        const char* text;
        double a, b, area;
    } cases[] = {
        {"x^2 on 0..3", "x^2", 0, 3, 9},
        {"sine on 0..pi", "sin(x)", 0, pi, 2},
        {"exp on 0..1", "exp(x)", 0, 1, std::exp(1.0) - 1},
        {"backwards", "sin(x)", pi, 0, -2},
        {"an empty range", "x", 2, 2, 0},
        {"below the axis", "x^2-10", 0, 3, -21},
    };
    for (const Case& c : cases) {
        OneCurve one(c.text);
        DefiniteIntegral area = integrate(one.f(), c.a, c.b);
        ASSERT_TRUE(area.defined) << c.shows;
        EXPECT_NEAR(area.value, c.area, 1e-12 * std::fmax(1, std::fabs(c.area))) << c.shows;
        EXPECT_LE(area.error, 1e-10 * std::fmax(1, std::fabs(c.area))) << c.shows;
    }
}

TEST(Area, ACornerConvergesSlowlyAndSaysSo) {
    // A corner that no halving meets: the error estimate is larger, and honest.
    OneCurve one("abs(x)");
    DefiniteIntegral area = integrate(one.f(), -1, 2);
    ASSERT_TRUE(area.defined);
    EXPECT_LE(std::fabs(area.value - 2.5), area.error);
    EXPECT_LE(area.error, 1e-6);
}

TEST(Area, IntegrableSingularitiesAtAnEndConverge) {
    struct Case {
        const char* shows;
        const char* text;
        double area;
    } cases[] = {
        {"sqrt(x), steep at 0", "sqrt(x)", 2.0 / 3},
        {"ln(x), infinite at 0", "ln(x)", -1},
        {"1/sqrt(x), infinite at 0", "1/sqrt(x)", 2},
    };
    for (const Case& c : cases) {
        OneCurve one(c.text);
        DefiniteIntegral area = integrate(one.f(), 0, 1);
        ASSERT_TRUE(area.defined) << c.shows;
        EXPECT_NEAR(area.value, c.area, 1e-9) << c.shows;
        EXPECT_LE(std::fabs(area.value - c.area), std::fmax(area.error, 1e-15)) << c.shows << ": the estimate holds";
    }
}

// What the rule's nodes cannot see: a peak between them, found by the bounds, and a point
// without a value inside the range, made the end of two pieces.
TEST(Area, PeaksBetweenNodesAndSingularPointsInside) {
    const double rootPi = std::sqrt(pi);
    struct Case {
        const char* shows;
        const char* text;
        double a, b, area;
    } cases[] = {
        {"a peak 1E-4 wide", "exp(0-((x-0.123)*1E4)^2)", 0, 1, rootPi * 1e-4},
        {"a peak on the halving point", "exp(0-x^2)", -1e6, 1e6, rootPi},
        {"an infinity inside", "1/sqrt(abs(x))", -1, 1, 4},
        {"and off the middle", "1/sqrt(abs(x))", -1, 2, 2 + 2 * std::sqrt(2.0)},
        {"0/0 inside", "sin(x)/x", -1, 1, 1.8921661407343662},
    };
    for (const Case& c : cases) {
        OneCurve one(c.text);
        DefiniteIntegral area = integrate(one.f(), c.a, c.b);
        ASSERT_TRUE(area.defined) << c.shows;
        EXPECT_NEAR(area.value, c.area, 1e-10 * std::fabs(c.area)) << c.shows;
        EXPECT_GT(area.error, 0) << c.shows << ": an estimate is never exact";
        EXPECT_LE(std::fabs(area.value - c.area), 10 * area.error + 1e-15 * std::fabs(c.area)) << c.shows;
    }
}

TEST(Area, UndefinedWhereTheFunctionIsUndefinedOrInfiniteInside) {
    struct Case {
        const char* shows;
        const char* text;
        double a, b;
    } cases[] = {
        {"1/x across its pole", "1/x", -1, 1},
        {"1/x^2 across its pole", "1/x^2", -1, 1},
        {"1/(x-1) across its pole", "1/(x-1)", 0, 2},
        {"tan across pi/2", "tan(x)", 0, 2},
        {"sqrt where it has no value", "sqrt(x)", -1, 1},
        {"1/x up to its pole", "1/x", 0, 1},
        {"1/x^2 from its pole", "1/x^2", 0, 1},
        {"1/x with its pole on a node", "1/x", -1, 2},
        {"sqrt where it has no value on a stretch", "sqrt(x)", -1, 3},
    };
    for (const Case& c : cases) {
        OneCurve one(c.text);
        EXPECT_FALSE(integrate(one.f(), c.a, c.b).defined) << c.shows;
    }
}

}  // namespace
