// The interval runner against the double runner: over a range of x, the value the double
// runner gives at each of many points of it lies inside the interval result, or the result says
// why it may not (NaN, the error marker, a domain error); and the flags say what the function
// does there (a pole, a jump, undefined everywhere).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "expr/builtins.h"
#include "expr/evaluator.h"
#include "expr/evaluator_state.h"
#include "expr/interval_steps.h"
#include "expr/outward_rounding.h"
#include "platform/testing_dialogs.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

struct Box {
    double xLo, xHi;
    double k = 0.5;
    int degrees = 0;
};

IntervalResult enclosed(const char* text, const Box& box) {
    CompiledExpression compiled;
    EXPECT_TRUE(compileIntervalSteps(text, compiled)) << text;
    IntervalInputs inputs;
    inputs.x = {box.xLo, box.xHi};
    inputs.k = pointRange(box.k);
    inputs.k2 = pointRange(2.0);
    inputs.k3 = pointRange(-1.5);
    inputs.k4 = pointRange(0.25);
    inputs.degrees = box.degrees;
    return runIntervalSteps(compiled, inputs);
}

// The double runner at x, silently; error: whether it raised the error flag.
double doubleAt(const char* text, const Box& box, double x, bool& error) {
    CompiledExpression compiled;
    compileExpression(text, compiled);
    EvalContext context;
    const SilentDomainErrors silent;
    errorReported = 0;
    const double value = runCompiledExpression(compiled, context, text, box.degrees, x, box.k, 2.0, -1.5, 0.25);
    error = errorReported != 0;
    errorReported = 0;
    return value;
}

// Checks the enclosure at 2001 evenly spread points of the box and its ends.
void expectEncloses(const char* text, const Box& box) {
    const IntervalResult r = enclosed(text, box);
    for (int i = 0; i <= 2000; ++i) {
        const double x = i == 2000 ? box.xHi : box.xLo + (box.xHi - box.xLo) * (i / 2000.0);
        bool error = false;
        const double v = doubleAt(text, box, x, error);
        if (error) {
            ASSERT_TRUE(r.mayRaiseError) << text << " at x = " << x;
        }
        if (std::isnan(v)) {
            ASSERT_TRUE(r.mayBeNaN) << text << " at x = " << x;
        } else if (v == errorMarker) {
            ASSERT_TRUE(r.mayBeErrorMarker) << text << " at x = " << x;
        } else {
            ASSERT_TRUE(r.hasValues && r.lo <= v && v <= r.hi)
                << text << " at x = " << x << ": " << v << " outside [" << r.lo << ", " << r.hi << "]";
        }
    }
}

struct Case {
    const char* text;
    Box box;
};

const Case enclosureCases[] = {
    {"x^2-10", {-3.0, 2.0}},
    {"x*x-x", {-0.5, 1.5}},
    {"-x/3+k", {-1e300, 1e300}},
    {"1/x", {-1.0, 2.0}},
    {"(x+1)/(x-1)", {0.5, 1.5}},
    {"x%3", {-7.5, 7.5}},
    {"(x*1E9)%7", {-3.0, 3.0}},
    {"x^k", {0.0, 4.0}},
    {"x^-1", {-2.0, 2.0}},
    {"x^0.5", {-2.0, 2.0}},
    {"(-2)^x", {-3.0, 3.0}},
    {"2^x", {-1100.0, 1100.0}},
    {"x^(x-1)", {0.5, 1.5}},
    {"x!", {-1.0, 172.0}},
    {"x'k", {-3.0, 4.0}},
    {"x\\k", {-3.0, 4.0}},
    {"k\\x", {-3.0, 4.0}},
    {"sin(x)", {-0.3, 2.0}},
    {"cos(x)", {1.0, 7.0}},
    {"sin(x)", {80.0, 100.0, 0.5, 1}},
    {"cos(x)", {170.0, 370.0, 0.5, 1}},
    {"tan(x)", {1.0, 2.0}},
    {"tan(x)", {-1.2, 1.2}},
    {"tan(x)", {60.0, 89.0, 0.5, 1}},
    {"tan(x)", {80.0, 100.0, 0.5, 1}},
    {"asin(x)", {-1.5, 0.5}},
    {"acos(x)", {-0.5, 1.5, 0.5, 1}},
    {"atan(x)", {-1e3, 1e3}},
    {"atwo(x,k)", {-2.0, 2.0}},
    {"atwo(k-1,x)", {-2.0, 2.0}},
    {"ln(x)", {-1.0, 3.0}},
    {"log(x)", {1e-300, 1e300}},
    {"sqrt(x)", {-1.0, 4.0}},
    {"exp(x)", {-800.0, 800.0}},
    {"abs(x)", {-2.0, 1.0}},
    {"hyp(x,k)", {-2.0, 1.0}},
    {"sinh(x)", {-3.0, 2.0}},
    {"sinh(x)", {-1e-9, 1e-9}},
    {"cosh(x)", {-3.0, 2.0}},
    {"cosh(x)", {-1e-8, 1e-8}},
    {"isinh(x)", {-5.0, 5.0}},
    {"isinh(x)", {-1e9, -1e6}},
    {"isinh(x)", {-1e300, 1e300}},
    {"icosh(x)", {0.0, 5.0}},
    {"gamma(x)", {-3.5, 4.5}},
    {"sn(x,k)", {-5.0, 5.0}},
    {"cn(x,k)", {-5.0, 5.0}},
    {"dn(x,k)", {-5.0, 5.0}},
    {"sn(k,x)", {-0.5, 1.5}},
    {"F(x,k)", {-3.0, 3.0}},
    {"ei(x,k)", {-3.0, 3.0}},
    {"ei(k,x)", {-0.5, 1.5}},
    {"F(k*4,x)", {0.0, 1.0}},
    {"K(x)", {-0.5, 1.5}},
    {"ec(x)", {-0.5, 1.5}},
    {"lt(x,k)", {-1.0, 1.0}},
    {"gte(x,k)+eq(x,0)", {-1.0, 1.0}},
    {"sin(1/x)", {-0.1, 0.1}},
    {"1/(1+1E8*(x-0.123456)^2)", {-10.0, 10.0}},
    {"abs(x)/x", {-1.0, 1.0}},
    // Cases the enclosure fuzzer found.
    {"sqrt(0*x)\\(0-1)", {-1.0, 1.0}},             // zeros of both signs: atan2 gives -pi and pi
    {"(0-0)^(x-2)", {0.0, 2.0}},                     // pow(-0, odd negative) is -inf
    {"1^x", {169.0, 171.0}},                         // base 1 on its own
    {"0*(0^x)", {-3.0, 3.0}},                        // 0 * inf corners, and the zeros beside them
    {"0\\gamma(x)", {-1000.9, -1000.1}},           // gamma's zeros far below 0 have signs
    {"isinh(x)", {-1.3407807929942597e154, -1.3407807929942594e154}},  // the square's overflow
    {"ei(x*1E-310,k)+F(x*1E-310,k)", {-1.0, 1.0}},  // subnormal amplitudes
    {"F(x,k)", {1.5707963267947, 1.5707963267949}},  // the amplitude a hair below pi/2
    {"0\\(sin(x)%(10*x+8))", {-0.5, -0.1}},        // "%" gives 0, never -0
    {"abs(0*x)\\(0-2)", {-1.0, 1.0}},               // abs keeps the sign of -0
    // A range times or by a constant, and whole powers, through their shorter paths.
    {"0\\((0*x)/7)", {-1.0, 1.0}},                  // both zeros survive a division
    {"0\\((0*x)*(0-3))", {-1.0, 1.0}},
    {"x^3", {-2.5, 1.5}},
    {"x^4/7", {-1e-3, 3.0}},
    {"x^-2", {-3.0, -0.25}},
    {"x^-3", {0.0, 2.0}},
    {"(x*1E-160)^2", {-3.0, 3.0}},                   // squares below the subnormals
    {"(x*1E160)^3", {-3.0, 3.0}},                    // and beyond the largest double
    {"x^2-x^3+x^2", {0.5, 2.0}},                     // one base, two exponents in turn
    {"x/(0-7)+(x*1E-300)/7", {-1.0, 1.0}},           // a negative divisor; tiny quotients
    {"(x*1E300)/1E-10", {-1.0, 1.0}},                // quotients beyond the largest double
};

TEST(IntervalSteps, EncloseTheDoubleRunnerAtEveryPoint) {
    for (const Case& c : enclosureCases) expectEncloses(c.text, c.box);
}

}  // namespace

namespace {

struct FlagCase {
    const char* text;
    Box box;
    double lo, hi;  // the result must lie within [lo, hi] (NaN: not checked)
    bool discontinuous, undefined, undefinedEverywhere;
};

constexpr double any = std::numeric_limits<double>::quiet_NaN();

const FlagCase flagCases[] = {
    // what the row shows                                   lo     hi    jump   undef  all
    {"x^2-10", {-3.0, 2.0}, -10.0, -1.0, false, false, false},        // the minimum inside, no flags
    {"sin(x)", {1.0, 2.0}, 0.84, 1.0, false, false, false},           // the peak at pi/2 reached
    {"sin(x)", {60.0, 120.0, 0.5, 1}, 0.86, 1.0, false, false, false},  // in degrees
    {"tan(x)", {1.0, 2.0}, -inf, inf, true, false, false},            // the pole at pi/2
    {"tan(x)", {80.0, 100.0, 0.5, 1}, -inf, inf, true, false, false},  // the pole at 90 degrees
    {"tan(x)", {-1.0, 1.0}, -1.56, 1.56, false, false, false},        // between poles
    {"1/x", {-1.0, 1.0}, -inf, inf, true, true, false},               // a pole: the marker at 0
    {"1/x", {1.0, 2.0}, 0.5, 1.0, false, false, false},
    {"abs(x)/x", {-1.0, 1.0}, any, any, true, true, false},           // a jump
    {"sqrt(x)", {-2.0, -1.0}, any, any, false, true, true},           // a domain error everywhere
    {"sqrt(x)", {-1.0, 4.0}, 0.0, 2.0, true, true, false},            // a domain edge inside
    {"ln(x-x-1)", {0.0, 1.0}, any, any, false, true, true},
    {"x/0", {0.0, 1.0}, any, any, false, true, true},                 // the marker everywhere
    {"x^0", {-1.0, 1.0}, 1.0, 1.0, false, false, false},              // a zero exponent gives 1
    {"sinh(x)", {-800.0, 800.0}, -inf, inf, false, false, false},     // overflow both ways, never NaN
    {"asin(x)", {-1.0, 1.0}, -1.5708, 1.5708, false, false, false},   // the domain's closed ends
    {"ln(x)", {0.0, 1.0}, any, any, true, true, false},               // 0 is outside
    {"isinh(x)", {-3.0, -2.0}, -1.8185, -1.4436, false, false, false},  // below 0, where the sum cancels
    {"acos(x)", {-1.0, 0.5, 0.5, 1}, 60.0, 180.0, false, false, false},  // in degrees
    {"x%4", {1.0, 3.5}, 1.0, 3.0, true, false, false},                // truncation steps
    {"x!", {2.0, 4.0}, 2.0, 24.0, false, false, false},
    {"x!", {160.0, 180.0}, any, any, true, true, false},              // beyond 170: the marker
    {"gamma(x)", {-0.5, 0.5}, -inf, inf, true, false, false},         // the pole at 0 (where 0 comes out)
    {"gamma(x)", {1.0, 2.0}, 0.885, 1.0, false, false, false},        // the minimum at 1.4616...
    {"gamma(x)", {-0.9, -0.1}, -10.7, -1.0, false, false, false},     // between two poles
    {"lt(x,0)", {-1.0, 1.0}, 0.0, 1.0, true, false, false},
    {"lt(x,0)", {1.0, 2.0}, 0.0, 0.0, false, false, false},
    {"sn(x,2)", {0.0, 1.0}, any, any, false, true, true},             // a modulus beyond 1
    {"sn(x,0.5)", {0.0, 0.5}, 0.0, 0.47509, false, false, false},  // within a quarter period
    {"sn(x,0.5)", {1.0, 2.5}, 0.5, 1.0, false, false, false},         // the top at K = 1.6858
    {"dn(x,0.5)", {0.0, 5.0}, 0.8660254037844386, 1.0, false, false, false},  // down to k' at K
    {"cn(x,1)", {-1.0, 2.0}, 0.26, 1.0, false, false, false},         // sech at k = 1, highest at 0
    {"K(x)", {0.0, 0.5}, 1.5707963267948966, 1.6857503548125961, false, false, false},
    {"ec(x)", {0.0, 1.0}, 1.0, 1.5707963267948966, false, false, false},
    {"F(x,0.5)", {-1.0, 1.0}, -1.0374, 1.0374, false, false, false},  // odd and rising in the amplitude
    {"ei(1,x)", {0.0, 0.9}, 0.85, 1.0, false, false, false},            // falling in the modulus
    {"K(x)", {0.5, 1.5}, any, any, true, true, false},                // the domain ends below 1
};

TEST(IntervalSteps, FlagPolesJumpsAndDomainErrors) {
    for (const FlagCase& c : flagCases) {
        SCOPED_TRACE(c.text);
        const IntervalResult r = enclosed(c.text, c.box);
        if (!std::isnan(c.lo)) {
            EXPECT_TRUE(r.hasValues);
            // Within the outward rounding of the bounds.
            EXPECT_GE(r.lo, c.lo - 1e-8 * std::fabs(c.lo) - 1e-11);
            EXPECT_LE(r.hi, c.hi + 1e-8 * std::fabs(c.hi) + 1e-11);
        }
        EXPECT_EQ(r.mayBeDiscontinuous, c.discontinuous);
        EXPECT_EQ(r.mayBeUndefined, c.undefined);
        EXPECT_EQ(r.undefinedEverywhere, c.undefinedEverywhere);
    }
}

}  // namespace

namespace {

// The runner is silent: a domain error over a range or at a point shows no box, and the error
// flag and the evaluator-wide values stay as the caller left them.
TEST(IntervalSteps, ShowNoBoxesAndLeaveTheErrorFlagAndValuesAlone) {
    testing_hooks::enableMessageBoxHook(true);
    testing_hooks::clearRecordedMessageBoxes();
    evaluatorVariables = EvaluatorVariables{7.0, 8.0, 9.0, 10.0, 11.0, 1};
    for (int flag : {0, 1}) {
        errorReported = flag;
        const IntervalResult overRange = enclosed("sqrt(x)+asin(x)", {-2.0, 2.0});
        const IntervalResult atPoint = enclosed("ln(x)", {-1.0, -1.0});
        EXPECT_TRUE(overRange.mayRaiseError);
        EXPECT_TRUE(atPoint.mayRaiseError && atPoint.undefinedEverywhere);
        EXPECT_EQ(errorReported, flag);
    }
    EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());
    EXPECT_EQ(evaluatorVariables.x, 7.0);
    EXPECT_EQ(evaluatorVariables.degrees, 1);
    errorReported = 0;
    testing_hooks::enableMessageBoxHook(false);
}

// A text whose reading depends on the values met has no steps, so no interval form either.
TEST(IntervalSteps, TextsLeftToTheInterpreterHaveNoIntervalForm) {
    CompiledExpression compiled;
    EXPECT_FALSE(compileIntervalSteps("x^k!3", compiled));
    EXPECT_FALSE(compileIntervalSteps("x!2'3", compiled));
    EXPECT_TRUE(compileIntervalSteps("x^k+3!2", compiled));
}

}  // namespace

namespace {

// The runner's own neighbour steps give what std::nextafter gives, at zeros, subnormals, the
// largest doubles, infinities and NaN.
TEST(OutwardRounding, NeighbourStepsMatchNextafter) {
    const double tiny = std::numeric_limits<double>::denorm_min(), largest = std::numeric_limits<double>::max();
    const double values[] = {0.0, -0.0, tiny, -tiny, 1e-310, -1e-310, 1.0, -1.0, 0.1, -3e300, largest, -largest, inf, -inf};
    for (double v : values) {
        const double below = interval_detail::nextBelow(v), above = interval_detail::nextAbove(v);
        EXPECT_EQ(below, std::nextafter(v, -inf)) << v;
        EXPECT_EQ(std::signbit(below), std::signbit(std::nextafter(v, -inf))) << v;
        EXPECT_EQ(above, std::nextafter(v, inf)) << v;
        EXPECT_EQ(std::signbit(above), std::signbit(std::nextafter(v, inf))) << v;
    }
    EXPECT_TRUE(std::isnan(interval_detail::nextBelow(std::nan(""))));
    EXPECT_TRUE(std::isnan(interval_detail::nextAbove(std::nan(""))));
}

}  // namespace
