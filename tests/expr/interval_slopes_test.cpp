// The slope runner against the double runner. The strong check is the mean value theorem: over
// random ranges of x, every secant (f(q) - f(p)) / (q - p) of the double runner's values lies in
// the slope range, but for the rounding of f. Beside it: the value is the interval runner's,
// a point gives a tight range around the derivative, the slope is unknown where the function
// jumps or is undefined, and the signs the analysis reads off are right.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "expr/builtins.h"
#include "expr/evaluator.h"
#include "expr/evaluator_state.h"
#include "expr/interval_slopes.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double epsilon = std::numeric_limits<double>::epsilon();

struct Texts {
    double k = 0.5;
    int degrees = 0;
};

CompiledExpression stepsOf(const char* text) {
    CompiledExpression compiled;
    EXPECT_TRUE(compileIntervalSteps(text, compiled)) << text;
    return compiled;
}

IntervalInputs inputsOver(double a, double b, Texts t) {
    IntervalInputs inputs;
    inputs.x = {a, b};
    inputs.k = pointRange(t.k);
    inputs.k2 = pointRange(2.0);
    inputs.k3 = pointRange(-1.5);
    inputs.k4 = pointRange(0.25);
    inputs.degrees = t.degrees;
    return inputs;
}

SlopeResult slopeOver(const char* text, double a, double b, Texts t = {}) {
    return runIntervalSlopes(stepsOf(text), inputsOver(a, b, t));
}

// The double runner at x, silently; undefined: NaN, the marker, an infinity or a domain error.
double doubleAt(const CompiledExpression& compiled, const char* text, double x, Texts t, bool& undefined) {
    EvalContext context;
    const SilentDomainErrors silent;
    errorReported = 0;
    const double v = runCompiledExpression(compiled, context, text, t.degrees, x, t.k, 2.0, -1.5, 0.25);
    undefined = errorReported != 0 || !std::isfinite(v) || v == errorMarker;
    errorReported = 0;
    return v;
}

bool sameResult(const IntervalResult& a, const IntervalResult& b) {
    return std::memcmp(&a.lo, &b.lo, sizeof(double)) == 0 && std::memcmp(&a.hi, &b.hi, sizeof(double)) == 0 &&
           a.hasValues == b.hasValues && a.mayBeNaN == b.mayBeNaN && a.mayBeErrorMarker == b.mayBeErrorMarker &&
           a.mayRaiseError == b.mayRaiseError && a.mayBeUndefined == b.mayBeUndefined &&
           a.undefinedEverywhere == b.undefinedEverywhere && a.mayBeDiscontinuous == b.mayBeDiscontinuous;
}

// A text, the part of x where the mean value check draws its ranges, and whether most ranges
// there must get a slope (false where the function jumps often, as "%" does).
struct SlopeCase {
    const char* text;
    double lo, hi;
    Texts t = {};
    bool mostlyKnown = true;
    double valueError = 0.0;  // the double routine's absolute error beside its relative one
};

const SlopeCase slopeCases[] = {
    // Sums, products, quotients, negation.
    {"x^3/100", -5.0, 5.0},
    {"x*x-3*x+k", -4.0, 4.0},
    {"-x*2+x/3", -4.0, 4.0},
    {"sin(x)*cos(2*x)", -10.0, 10.0},
    {"1/(x+5)", -4.0, 10.0},
    {"(x+1)/(x*x+1)", -5.0, 5.0},
    {"x/(x*x+1)/(x-8)", -5.0, 5.0},
    {"k3*x^2+k2*x", -3.0, 3.0},
    // Powers: constant exponents (whole, fractional, negative), varying ones, and 0 as exponent.
    {"x^2", -3.0, 3.0},
    {"x^3", -2.0, 2.0},
    {"x^4-x^5", -1.5, 1.5},
    {"x^2.5", 0.0, 4.0},
    {"x^0.3", 0.0, 4.0},
    {"x^(-2)", 0.5, 4.0},
    {"x^(-3)", -4.0, -0.5},
    {"(x-1)^0.5", 1.0, 5.0},
    {"x^(1/3)", 0.01, 8.0},
    {"2^x", -3.0, 3.0},
    {"x^x", 0.1, 3.0},
    {"x^(x-1)", 0.2, 3.0},
    {"(x*x+1)^sin(x)", -4.0, 4.0},
    {"x^k", 0.0, 4.0, {1.7}},
    {"x^(k-1)", 0.0, 4.0, {1.0}},  // k - 1 = 0: constant 1
    // The factorial: Gamma(x + 1) times digamma.
    {"x!", 0.0, 10.0},
    {"(x*x)!", -3.0, 3.0},
    {"x!/x", 0.3, 5.0},
    // Hypotenuse and atan2, as operators and built-ins, in radians and degrees.
    {"x'3", -4.0, 4.0},
    {"x'(x-1)", -3.0, 3.0},
    {"(x*x-1)'(x-1)", -3.0, 3.0},  // both 0 at x = 1: the kink
    {"hyp(x,x*x-2)", -3.0, 3.0},
    {"x\\2", -5.0, 5.0},
    {"2\\x", -5.0, 5.0},
    {"(x+3)\\x", -2.9, 5.0},
    {"atwo(x,x*x+1)", -5.0, 5.0},
    {"x\\2", -5.0, 5.0, {0.5, 1}},
    {"atwo(2,x)", -5.0, 5.0, {0.5, 1}},
    // Remainders and comparisons: constant where they do not jump.
    {"x%3", -10.0, 10.0, {}, false},
    {"x*2+(x%4)", -10.0, 10.0, {}, false},
    {"lt(x,1)*x+gt(x,k)", -5.0, 5.0, {}, false},
    {"eq(x,2)+lte(x,0)+gte(x,3)", -5.0, 5.0, {}, false},
    // Trigonometric functions and their inverses, in radians and degrees.
    {"sin(x)", -10.0, 10.0},
    {"cos(x)", -10.0, 10.0},
    {"tan(x)", -1.5, 1.5},
    {"asin(x)", -1.0, 1.0},
    {"acos(x/2)", -2.0, 2.0},
    {"atan(x)", -10.0, 10.0},
    {"sin(x)", -400.0, 400.0, {0.5, 1}},
    {"cos(x)", -400.0, 400.0, {0.5, 1}},
    {"tan(x)", -80.0, 80.0, {0.5, 1}},
    {"asin(x)", -1.0, 1.0, {0.5, 1}},
    {"acos(x)", -1.0, 1.0, {0.5, 1}},
    {"atan(x)", -50.0, 50.0, {0.5, 1}},
    // Logarithms, roots, exponentials, abs and the hyperbolic functions.
    {"ln(x)", 0.01, 10.0},
    {"log(x)", 0.01, 10.0},
    {"sqrt(x)", 0.0, 10.0},
    {"exp(x)", -5.0, 5.0},
    {"exp(-x*x/2)/sqrt(2*pi)", -4.0, 4.0},
    {"abs(x)", -3.0, 3.0},
    {"abs(sin(x))", -5.0, 5.0},
    {"sinh(x)", -5.0, 5.0},
    {"cosh(x)", -5.0, 5.0},
    {"isinh(x)", -10.0, 10.0},
    {"icosh(x)", 1.0, 10.0},
    {"sqrt(x*x+1)-x", -10.0, 10.0},
    // The special functions.
    {"gamma(x)", 0.05, 6.0},
    {"gamma(x)", -2.95, -2.05},
    {"sn(x,0.7)", -10.0, 10.0, {}, true, 1e-13},
    {"cn(x,0.7)", -10.0, 10.0, {}, true, 1e-13},
    {"dn(x,0.7)", -10.0, 10.0, {}, true, 1e-13},
    {"sn(x,1)", -3.0, 3.0, {}, true, 1e-13},
    {"cn(x,0)", -5.0, 5.0, {}, true, 1e-13},
    {"dn(x,k)", -5.0, 5.0, {0.99}, true, 1e-13},
    {"F(x,0.8)", -4.0, 4.0},
    {"ei(x,0.8)", -4.0, 4.0},
    {"F(x,1)", -1.5, 1.5},
    {"ei(x,1)", -4.0, 4.0},
    {"K(x)", 0.0, 0.999},
    {"ec(x)", 0.0, 1.0},
    {"K(x*x)", -0.99, 0.99},
    {"ec(sin(x))", 0.1, 3.0},
};

// Draws ranges of many widths inside [lo, hi] and pairs p < q in each; every secant of the
// double runner must lie in the slope range, widened by the rounding of f only.
void expectSecantsInside(const SlopeCase& c, std::mt19937_64& random) {
    const CompiledExpression compiled = stepsOf(c.text);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    constexpr int ranges = 150, pairs = 20;
    int known = 0;
    for (int r = 0; r < ranges; ++r) {
        const double width = (c.hi - c.lo) * std::pow(10.0, -5.0 * unit(random));
        const double a = c.lo + (c.hi - c.lo - width) * unit(random), b = std::min(c.hi, a + width);
        const SlopeResult s = runIntervalSlopes(compiled, inputsOver(a, b, c.t));
        if (!s.known) continue;
        ++known;
        ASSERT_LE(s.lo, s.hi) << c.text << " over [" << a << ", " << b << "]";
        for (int i = 0; i <= pairs; ++i) {
            double p = a, q = b;
            if (i > 0) {
                p = a + (b - a) * unit(random);
                q = a + (b - a) * unit(random);
                if (p > q) std::swap(p, q);
                if (q - p < (b - a) * 1e-3) continue;
            }
            bool undefinedP = false, undefinedQ = false;
            const double fp = doubleAt(compiled, c.text, p, c.t, undefinedP);
            const double fq = doubleAt(compiled, c.text, q, c.t, undefinedQ);
            ASSERT_FALSE(undefinedP || undefinedQ) << c.text << " has a slope over [" << a << ", " << b << "]";
            const double secant = (fq - fp) / (q - p);
            const double rounding = (1e-12 * (std::fabs(fp) + std::fabs(fq)) + 2.0 * c.valueError) / (q - p);
            const double lo = s.lo - (rounding + 8.0 * epsilon * std::fabs(s.lo));
            const double hi = s.hi + (rounding + 8.0 * epsilon * std::fabs(s.hi));
            ASSERT_TRUE(lo <= secant && secant <= hi)
                << c.text << (c.t.degrees ? " (degrees)" : "") << " over [" << a << ", " << b << "]: secant " << secant
                << " between " << p << " and " << q << " outside [" << s.lo << ", " << s.hi << "]";
        }
    }
    if (c.mostlyKnown) {
        EXPECT_GE(known, ranges * 3 / 5) << c.text << ": too few ranges with a slope";
    }
}

TEST(IntervalSlopes, EverySecantOfTheDoubleRunnerLiesInTheSlopeRange) {
    std::mt19937_64 random(20270103);
    for (const SlopeCase& c : slopeCases) expectSecantsInside(c, random);
}

TEST(IntervalSlopes, TheValueIsTheIntervalRunners) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const SlopeCase& c : slopeCases) {
        const CompiledExpression compiled = stepsOf(c.text);
        for (int r = 0; r < 20; ++r) {
            double a = c.lo + (c.hi - c.lo) * unit(random), b = c.lo + (c.hi - c.lo) * unit(random);
            if (r % 4 == 0) b = a;                    // a point
            if (r % 4 == 1) std::swap(a, b);           // either way round
            if (r == 2) a = c.lo - 10.0;               // reaching outside the domain
            const IntervalInputs inputs = inputsOver(a, b, c.t);
            ASSERT_TRUE(sameResult(runIntervalSlopes(compiled, inputs).value, runIntervalSteps(compiled, inputs)))
                << c.text << " over [" << a << ", " << b << "]";
        }
    }
    // NaN, infinite and zero-signed ranges have no slope; the marker as x is a tiny number.
    const CompiledExpression compiled = stepsOf("x\\(0-1)+sqrt(x)");
    for (ValueRange x : {ValueRange{nan, 1.0}, ValueRange{1.0, nan}, ValueRange{-inf, 0.0}, ValueRange{1.0, inf}, ValueRange{-0.0, 0.0},
                         ValueRange{errorMarker, errorMarker}}) {
        const IntervalInputs inputs = inputsOver(x.lo, x.hi, {});
        const SlopeResult s = runIntervalSlopes(compiled, inputs);
        EXPECT_TRUE(sameResult(s.value, runIntervalSteps(compiled, inputs))) << x.lo << ", " << x.hi;
        EXPECT_EQ(s.known, x.lo == errorMarker) << x.lo << ", " << x.hi;
    }
}

// At a point the range is tight and holds the derivative, which a central difference gives to
// about 1e-9 here.
struct PointCase {
    const char* text;
    double x;
    Texts t = {};
    double width = 1e-13;  // relative: the elementary functions' slopes are a few ulps wide
};

const PointCase pointCases[] = {
    {"x^3/100", 2.0},
    {"x*x-3*x", 1.0},
    {"sin(x)*x", 0.7},
    {"sin(x)", 30.0, {0.5, 1}},
    {"atan(x)", 1.0, {0.5, 1}},
    {"x\\2", 1.0, {0.5, 1}},
    {"(x+1)/(x*x+1)", -0.3},
    {"x^2.5", 1.3},
    {"x^x", 1.5},
    {"2^x", -1.0},
    {"x'3", 2.0},
    {"tan(x)", 1.2},
    {"asin(x)", 0.5},
    {"ln(x)+log(x)", 3.0},
    {"sqrt(x)", 2.0},
    {"sqrt(x)", 5.386947295420722},  // the roots of its neighbours round to one double
    {"x*sqrt(x)", 5.386947295420722},
    {"exp(x)", 1.0},
    {"abs(x)", -2.0},
    {"sinh(x)+cosh(x)", 0.5, {}, 1e-12},
    {"isinh(x)+icosh(x+2)", 0.5},
    {"x!", 2.5, {}, 1e-7},
    {"gamma(x)", -1.5, {}, 1e-7},
    {"sn(x,0.7)", 1.0, {}, 1e-7},
    {"cn(x,0.7)+dn(x,0.7)", 1.0, {}, 1e-7},
    {"F(x,0.8)+ei(x,0.8)", 1.0, {}, 1e-7},
    {"K(x)", 0.5, {}, 1e-7},
    {"ec(x)", 0.5, {}, 1e-7},
};

TEST(IntervalSlopes, APointGivesATightRangeAroundTheDerivative) {
    for (const PointCase& c : pointCases) {
        const CompiledExpression compiled = stepsOf(c.text);
        const SlopeResult s = runIntervalSlopes(compiled, inputsOver(c.x, c.x, c.t));
        ASSERT_TRUE(s.known) << c.text << " at " << c.x;
        const double h = 1e-5 * (1.0 + std::fabs(c.x));
        bool undefined = false;
        const double central =
            (doubleAt(compiled, c.text, c.x + h, c.t, undefined) - doubleAt(compiled, c.text, c.x - h, c.t, undefined)) / (2 * h);
        const double scale = std::fabs(central) + 1e-300;
        EXPECT_LE(s.hi - s.lo, c.width * scale) << c.text << " at " << c.x << ": [" << s.lo << ", " << s.hi << "]";
        EXPECT_NEAR((s.lo + s.hi) / 2, central, 1e-6 * scale) << c.text << " at " << c.x;
    }
}

// Where the value run reports a jump, a pole or an undefined point, or where a step has no slope.
struct UnknownCase {
    const char* text;
    double lo, hi;
    Texts t = {};
};

const UnknownCase unknownCases[] = {
    {"1/x", -1.0, 1.0},                // a pole
    {"1/x", 0.0, 0.0},                 // the marker at the point
    {"tan(x)", 1.0, 2.0},              // tan's pole
    {"tan(x)", 80.0, 100.0, {0.5, 1}},
    {"abs(x)/x", -1.0, 1.0},           // a jump
    {"lt(x,1)", 0.0, 2.0},
    {"lt(x,1)", 1.0, 1.0},             // a point where the comparison ties
    {"eq(x,k)", 0.5, 0.5},
    {"x%3", 2.5, 3.5},                 // truncation steps
    {"x%3", 3.0, 3.0},
    {"7%x", 2.0, 2.0},
    {"sqrt(x)", -1.0, 1.0},            // domain errors inside
    {"sqrt(x)", 0.0, 0.0},             // the domain's edge at the point
    {"ln(x)", -1.0, 1.0},
    {"asin(x)", 1.0, 1.0},
    {"icosh(x)", 1.0, 1.0},
    {"x!", 0.0, 0.0},
    {"x!", -1.0, 1.0},
    {"gamma(x)", -2.5, -1.5},          // a pole of gamma
    {"gamma(x)", -2.0, -2.0},
    {"x\\(0-1)", -1.0, 1.0},           // atan2's cut
    {"x\\(0-1)", 0.0, 0.0},
    {"x\\x", 0.0, 0.0},                // and its origin
    {"(0-2)^x", 1.0, 3.0},             // negative bases of varying exponents
    {"x^x", -1.0, 1.0},
    {"x^0.5", -1.0, 1.0},
    {"x^(-1)", 0.0, 0.0},              // a pole of a power
    {"F(x,1)", 1.0, 2.0},              // F's closed form at k = 1 has a pole at pi/2
    {"sin(1/x)", -0.1, 0.1},
    {"sn(x,x)", 0.2, 0.4},             // a modulus that moves with x
    {"F(x,x/2)", 0.2, 0.4},
    {"K(x)", 0.0, 0.0},                // K's domain begins at 0
    {"ec(x)", 1.0, 1.0},
    {"sin(x*1E308*10)", 1.0, 2.0},     // sin of an overflow: NaN
    {"exp(x)-exp(x)", 800.0, 801.0},   // inf - inf
};

TEST(IntervalSlopes, UnknownWhereTheFunctionMayJumpOrBeUndefined) {
    for (const UnknownCase& c : unknownCases)
        EXPECT_FALSE(slopeOver(c.text, c.lo, c.hi, c.t).known) << c.text << " over [" << c.lo << ", " << c.hi << "]";
}

TEST(IntervalSlopes, SignsThatProveNoTurn) {
    // x^3 / 100 through 0: never decreasing, so lo is 0 itself, not a rounding below it.
    for (double d : {1e-3, 1.0, 10.0}) {
        const SlopeResult s = slopeOver("x^3/100", -d, d);
        ASSERT_TRUE(s.known);
        EXPECT_EQ(s.lo, 0.0) << d;
        EXPECT_GT(s.hi, 0.0) << d;
    }
    // sin between its turns at -pi/2, pi/2 and 3 pi/2 keeps one sign of slope; so in degrees.
    EXPECT_GT(slopeOver("sin(x)", -1.5, 1.5).lo, 0.0);
    EXPECT_LT(slopeOver("sin(x)", 1.6, 4.7).hi, 0.0);
    EXPECT_GT(slopeOver("sin(x)", -89.0, 89.0, {0.5, 1}).lo, 0.0);
    // abs through 0: exactly [-1, 1].
    const SlopeResult a = slopeOver("abs(x)", -1.0, 2.0);
    ASSERT_TRUE(a.known);
    EXPECT_EQ(a.lo, -1.0);
    EXPECT_EQ(a.hi, 1.0);
    // x^2 through 0 may turn; off 0 it does not.
    const SlopeResult square = slopeOver("x^2", -1.0, 1.0);
    EXPECT_TRUE(square.known && square.lo < 0.0 && square.hi > 0.0);
    EXPECT_GT(slopeOver("x^2", 0.25, 1.0).lo, 0.0);
    // The special functions' monotone pieces.
    EXPECT_GT(slopeOver("K(x)", 0.1, 0.9).lo, 0.0);
    EXPECT_LT(slopeOver("ec(x)", 0.1, 1.0).hi, 0.0);
    EXPECT_GT(slopeOver("K(x)", 1e-6, 2e-6).lo, 0.0);  // where the closed forms cancel: their series
    EXPECT_LT(slopeOver("ec(x)", 1e-6, 2e-6).hi, 0.0);
    EXPECT_GT(slopeOver("x!", 0.5, 3.0).lo, 0.0);  // x! is least at 0.4616
    EXPECT_LT(slopeOver("x!", 0.0, 0.4).hi, 0.0);
    EXPECT_GT(slopeOver("gamma(x)", 2.0, 5.0).lo, 0.0);
    EXPECT_LT(slopeOver("sn(x,0.7)", 2.1, 5.0).hi, 0.0);  // past the quarter period K(0.7) = 1.8457
    // A constant, and a function decided to be constant over the range.
    const SlopeResult flat = slopeOver("k2*3+lt(x,5)", 0.0, 1.0);
    EXPECT_TRUE(flat.known && flat.lo == 0.0 && flat.hi == 0.0);
}

}  // namespace
