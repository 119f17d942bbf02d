// The built-in functions: every name, the angle unit, arguments, and the domain checks with
// their message boxes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "expr/domain_messages.h"
#include "expr/evaluator.h"
#include "platform/testing_dialogs.h"
#include "specfun/specfun.h"

namespace {

constexpr double pi = 3.141592653589793;

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Every test here runs with message boxes recorded instead of shown, and a clear error flag.
class BuiltinTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_hooks::enableMessageBoxHook(true);
        testing_hooks::clearRecordedMessageBoxes();
        errorReported = 0;
    }
    void TearDown() override {
        testing_hooks::clearRecordedMessageBoxes();
        testing_hooks::enableMessageBoxHook(false);
        errorReported = 0;
    }
    static double eval(const char* text, double x = 0.0, int degrees = 0, double k = 0.0) {
        EvalContext context;
        return evaluateExpression(context, text, degrees, x, k, 0.0, 0.0, 0.0);
    }
};

double inverseCoshOf(double v) {
    const double s = std::sqrt(v * v - 1.0);
    return std::log(std::sqrt(s * s + 1.0) + s);
}

struct NameCase {
    const char* text;  // each of the 46 names once, called as the language allows
    double expected;
};

// x = 0.3 and k = 0.6 in all rows.
const NameCase nameCases[] = {
    {"sin(x)", std::sin(0.3)},         {"s(x)", std::sin(0.3)},
    {"cos(x)", std::cos(0.3)},         {"c(x)", std::cos(0.3)},
    {"tan(x)", std::tan(0.3)},
    {"asin(x)", std::asin(0.3)},       {"as(x)", std::asin(0.3)},
    {"acos(x)", std::acos(0.3)},       {"ac(x)", std::acos(0.3)},
    {"atan(x)", std::atan(0.3)},       {"at(x)", std::atan(0.3)},
    {"atwo(x,k)", std::atan2(0.3, 0.6)}, {"aT(x,k)", std::atan2(0.3, 0.6)},
    {"ln(x)", std::log(0.3)},          {"l(x)", std::log(0.3)},
    {"log(x)", std::log10(0.3)},
    {"sqrt(x)", std::sqrt(0.3)},       {"sq(x)", std::sqrt(0.3)},
    {"exp(x)", std::exp(0.3)},         {"e(x)", std::exp(0.3)},
    {"abs(-x)", 0.3},
    {"hyp(x,k)", std::sqrt(0.3 * 0.3 + 0.6 * 0.6)}, {"hy(x,k)", std::sqrt(0.3 * 0.3 + 0.6 * 0.6)},
    {"sinh(x)", (std::exp(0.3) - std::exp(-0.3)) * 0.5}, {"sh(x)", (std::exp(0.3) - std::exp(-0.3)) * 0.5},
    {"cosh(x)", (std::exp(0.3) + std::exp(-0.3)) * 0.5}, {"ch(x)", (std::exp(0.3) + std::exp(-0.3)) * 0.5},
    {"isinh(x)", std::log(std::sqrt(0.3 * 0.3 + 1.0) + 0.3)},
    {"ish(x)", std::log(std::sqrt(0.3 * 0.3 + 1.0) + 0.3)},
    {"icosh(1/x)", inverseCoshOf(1.0 / 0.3)}, {"ich(1/x)", inverseCoshOf(1.0 / 0.3)},
    {"gamma(x)", gammaFunction(0.3)},  {"g(x)", gammaFunction(0.3)},
    {"sn(x,k)", jacobiSn(0.3, 0.6)},
    {"cn(x,k)", jacobiCn(0.3, 0.6)},
    {"dn(x,k)", jacobiDn(0.3, 0.6)},
    {"F(x,k)", ellipticF(0.3, 0.6)},   {"fi(x,k)", ellipticF(0.3, 0.6)},
    {"K(k)", ellipticK(0.6)},
    {"ei(x,k)", ellipticE(0.3, 0.6)},
    {"ec(k)", ellipticEc(0.6)},
    {"lt(x,k)", 1.0},
    {"lte(x,k)", 1.0},
    {"gt(x,k)", 0.0},
    {"gte(x,k)", 0.0},
    {"eq(x,k)", 0.0},
};

TEST_F(BuiltinTest, EveryNameComputesItsFunction) {
    for (const NameCase& c : nameCases) {
        EXPECT_EQ(bits(eval(c.text, 0.3, 0, 0.6)), bits(c.expected)) << c.text;
    }
    EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());
    EXPECT_EQ(errorReported, 0);
}

struct ValueCase {
    const char* shows;
    const char* text;
    int degrees;
    double x;
    double expected;
    double tolerance;  // relative; 0 means to the bit
};

const ValueCase valueCases[] = {
    {"sin45 in degrees", "sin45", 1, 0.0, std::sin(45.0 * pi / 180.0), 0.0},
    {"sin45 is sin(pi/4)", "sin45", 1, 0.0, 0.7071067811865475, 1e-15},
    {"sin(90) in degrees", "sin(90)", 1, 0.0, 1.0, 0.0},
    {"cos(60) in degrees", "cos(60)", 1, 0.0, std::cos(60.0 * pi / 180.0), 0.0},
    {"tan(45) in degrees", "tan(45)", 1, 0.0, std::tan(45.0 * pi / 180.0), 0.0},
    {"asin(1) in degrees", "asin(1)", 1, 0.0, 90.0, 0.0},
    {"acos(0) in degrees", "acos(0)", 1, 0.0, std::acos(0.0) * 180.0 / pi, 0.0},
    {"atan(1) in degrees", "atan(1)", 1, 0.0, std::atan(1.0) * 180.0 / pi, 0.0},
    {"atwo with a parenthesised second argument", "atwo(1,(-1))", 0, 0.0, 2.356194490192345, 1e-15},
    {"atwo in degrees", "atwo(1,(-1))", 1, 0.0, 135.0, 1e-15},
    {"elliptic functions ignore degrees", "sn(1,0.5)", 1, 0.0, jacobiSn(1.0, 0.5), 0.0},
    {"exp ignores degrees", "exp(1)", 1, 0.0, std::exp(1.0), 0.0},
    {"hyp(3,4)", "hyp(3,4)", 0, 0.0, 5.0, 0.0},
    {"lt(1,2)", "lt(1,2)", 0, 0.0, 1.0, 0.0},
    {"lt(2,2)", "lt(2,2)", 0, 0.0, 0.0, 0.0},
    {"lte(2,2)", "lte(2,2)", 0, 0.0, 1.0, 0.0},
    {"gt(3,2)", "gt(3,2)", 0, 0.0, 1.0, 0.0},
    {"gte(2,2)", "gte(2,2)", 0, 0.0, 1.0, 0.0},
    {"eq(2,2)", "eq(2,2)", 0, 0.0, 1.0, 0.0},
    {"eq(2,3)", "eq(2,3)", 0, 0.0, 0.0, 0.0},
    {"abs(-3)", "abs(-3)", 0, 0.0, 3.0, 0.0},
    {"sinh(0)", "sinh(0)", 0, 0.0, 0.0, 0.0},
    {"cosh(0)", "cosh(0)", 0, 0.0, 1.0, 0.0},
    {"isinh(0)", "isinh(0)", 0, 0.0, 0.0, 0.0},
    {"icosh(1)", "icosh(1)", 0, 0.0, 0.0, 0.0},
    {"e(1)", "e(1)", 0, 0.0, 2.718281828459045, 1e-15},
    {"exp1: the name ends at the digit", "exp1", 0, 0.0, std::exp(1.0), 0.0},
    {"log10(x) is log of 10, (x) left over", "log10(x)", 0, 7.0, 1.0, 0.0},
    {"sin2x is sin of the operand 2x", "sin2x", 0, 9.0, std::sin(2.0), 0.0},
    {"sin.5", "sin.5", 0, 0.0, std::sin(0.5), 0.0},
    {"t(x) is no function", "t(x)", 0, 3.0, 3.0, 0.0},
    {"h(3,4) is no function", "h(3,4)", 0, 0.0, 3.0, 0.0},
    {"sinh never matches sin", "sinh(1)", 0, 0.0, (std::exp(1.0) - std::exp(-1.0)) * 0.5, 0.0},
    {"si matches nothing", "si(2)", 0, 0.0, 2.0, 0.0},
    {"names are case-sensitive", "SIN(2)", 0, 0.0, 2.0, 0.0},
    {"a name longer than any built-in", "gammas(2)", 0, 0.0, 2.0, 0.0},
    {"a built-in name with more after it", "isinhx(2)", 0, 0.0, 2.0, 0.0},
    {"a name with a byte beyond ASCII", "s\xe9n(2)", 0, 0.0, 2.0, 0.0},
    {"sqrt(0) is computed", "sqrt(0)", 0, 0.0, 0.0, 0.0},
    {"-sin(x) negates the sine", "-sin(x)", 0, 0.5, -std::sin(0.5), 0.0},
    {"-abs(x) is never positive", "-abs(x)", 0, -2.0, -2.0, 0.0},
    {"function of a function", "sqrt(abs(x))", 0, -4.0, 2.0, 0.0},
    {"blanks inside the arguments", "lt(x, k)", 0, -1.0, 1.0, 0.0},
    {"atwo(1,-1): the minus is taken for ')'", "atwo(1,-1)", 0, 0.0, std::atan2(1.0, 0.0), 0.0},
    {"sn(x): missing second argument is 0", "sn(x)", 0, 0.7, jacobiSn(0.7, 0.0), 0.0},
    {"sn(x,1) accepts modulus 1", "sn(x,1)", 0, 0.7, jacobiSn(0.7, 1.0), 0.0},
    {"sn(x,0) accepts modulus 0", "sn(x,0)", 0, 0.7, jacobiSn(0.7, 0.0), 0.0},
    {"K(0) is computed", "K(0)", 0, 0.0, ellipticK(0.0), 0.0},
    {"ec(1) is computed", "ec(1)", 0, 0.0, ellipticEc(1.0), 0.0},
    {"gamma(5)", "gamma(5)", 0, 0.0, gammaFunction(5.0), 0.0},
    {"gamma(-0.5)", "gamma(-0.5)", 0, 0.0, gammaFunction(-0.5), 0.0},
    {"gamma at the pole 0 passes the argument", "gamma(0)", 0, 0.0, 0.0, 0.0},
    {"gamma at the pole -3 passes the argument", "gamma(x)", 0, -3.0, -3.0, 0.0},
    {"a name applies to the primary only", "sqrt4+5", 0, 0.0, 7.0, 0.0},
    {"second argument is a primary", "hyp(3,4+1)", 0, 0.0, 5.0, 0.0},
};

TEST_F(BuiltinTest, GivesTheExpectedValue) {
    for (const ValueCase& c : valueCases) {
        const double result = eval(c.text, c.x, c.degrees);
        if (c.tolerance == 0.0) {
            EXPECT_EQ(bits(result), bits(c.expected))
                << c.shows << ": \"" << c.text << "\" gave " << result;
        } else {
            EXPECT_NEAR(result / c.expected, 1.0, c.tolerance) << c.shows << ": \"" << c.text << "\"";
        }
    }
    EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());
    EXPECT_EQ(errorReported, 0);
}

struct DomainCase {
    const char* text;
    double x;
    DomainMessage message;
    double value;  // the error marker or 0
};

const DomainCase domainCases[] = {
    {"sqrt(-1)", 0.0, {"Square Root Error", "The argument must be positive."}, errorMarker},
    {"sq(x)", NAN, {"Square Root Error", "The argument must be positive."}, errorMarker},
    {"ln(0)", 0.0, {"Natural Log Error", "The argument must be positive."}, errorMarker},
    {"l(x)", -1.0, {"Natural Log Error", "The argument must be positive."}, errorMarker},
    {"log(-1)", 0.0, {"Base 10 Log Error", "The argument must be positive."}, errorMarker},
    {"asin(2)", 0.0, {"Inverse sine Error", "The argument must be between\n-1 and +1 for inverse sine."}, errorMarker},
    {"as(x)", -1.5, {"Inverse sine Error", "The argument must be between\n-1 and +1 for inverse sine."}, errorMarker},
    {"acos(2)", 0.0, {"Inverse cosine Error", "The argument must be between\n-1 and +1 for inverse cosine."}, errorMarker},
    {"icosh(0.5)", 0.0, {"Inverse hyperbolic cosine", "The argument of inverse cosh must be >= 1"}, errorMarker},
    {"sn(x,1.5)", 1.0, {"Elliptical Sine", "k (second parameter) must be greater\nthan zero and less than one."}, 0.0},
    {"sn(x,(-0.5))", 1.0, {"Elliptical Sine", "k (second parameter) must be greater\nthan zero and less than one."}, 0.0},
    {"cn(x,2)", 1.0, {"Elliptical Cosine", "k (second parameter) must be greater\nthan zero and less or equal to one."}, 0.0},
    {"dn(x,2)", 1.0, {"Elliptical Delta", "k (second parameter) must be greater\nthan zero and less or equal to one."}, 0.0},
    {"F(x,2)", 1.0, {"Incomplete Elliptical Integral of First Kind", "k (second parameter) must be greater\nthan zero and less than one."}, 0.0},
    {"fi(1,x)", NAN, {"Incomplete Elliptical Integral of First Kind", "k (second parameter) must be greater\nthan zero and less than one."}, 0.0},
    {"K(1)", 0.0, {"Complete Elliptic Integral of first kind", "The argument must be less than 1\nand >= zero."}, 0.0},
    {"K(-0.1)", 0.0, {"Complete Elliptic Integral of first kind", "The argument must be less than 1\nand >= zero."}, 0.0},
    {"ei(x,2)", 1.0, {"Incomplete Elliptical Integral of Second Kind", "k (second parameter) must be greater\nor equal to zero and less or equal to one."}, 0.0},
    {"ec(1.5)", 0.0, {"Complete Elliptic Integral of second kind", "The argument must be <= 1\nand >= zero."}, 0.0},
    {"ec(-0.1)", 0.0, {"Complete Elliptic Integral of second kind", "The argument must be <= 1\nand >= zero."}, 0.0},
};

TEST_F(BuiltinTest, DomainErrorShowsItsBoxSetsTheFlagAndGivesTheErrorValue) {
    for (const DomainCase& c : domainCases) {
        testing_hooks::clearRecordedMessageBoxes();
        errorReported = 0;
        const double result = eval(c.text, c.x);
        EXPECT_EQ(bits(result), bits(c.value)) << c.text;
        EXPECT_EQ(errorReported, 1) << c.text;
        const auto& boxes = testing_hooks::recordedMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << c.text;
        EXPECT_EQ(boxes[0].owner, nullptr) << c.text;
        EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_OK)) << c.text;
        EXPECT_EQ(boxes[0].title, c.message.title) << c.text;
        EXPECT_EQ(boxes[0].text, c.message.text) << c.text;
    }
}

TEST_F(BuiltinTest, NamedMessageConstantsHoldTheBoxTexts) {
    EXPECT_STREQ(squareRootMessage.title, "Square Root Error");
    EXPECT_STREQ(completeFirstKindMessage.text, "The argument must be less than 1\nand >= zero.");
    EXPECT_STREQ(inverseHyperbolicCosineMessage.text, "The argument of inverse cosh must be >= 1");
}

TEST_F(BuiltinTest, EveryFailingCheckShowsItsOwnBoxEvenWithTheFlagSet) {
    errorReported = 1;
    EXPECT_EQ(eval("sqrt(-1)+ln(0)"), errorMarker + errorMarker);
    const auto& boxes = testing_hooks::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Square Root Error");
    EXPECT_EQ(boxes[1].title, "Natural Log Error");
    EXPECT_EQ(errorReported, 1);
}

TEST_F(BuiltinTest, MarkerSurvivesOnlyAsTheFinalResult) {
    EXPECT_EQ(bits(eval("sqrt(-1)")), bits(errorMarker));
    EXPECT_EQ(bits(eval("abs(sqrt(-1))")), bits(errorMarker));
    EXPECT_EQ(eval("sqrt(-1)+1"), 1.0);
}

TEST_F(BuiltinTest, GammaPolesShowNothing) {
    EXPECT_EQ(eval("gamma(0)"), 0.0);
    EXPECT_EQ(eval("g(x)", -7.0), -7.0);
    EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());
    EXPECT_EQ(errorReported, 0);
}

// A message box runs a nested message loop, in which the graph window may paint and so evaluate
// other samples with other values; here the route plays that part.
int evaluateWhileTheBoxIsOpen(HWND, LPCSTR, LPCSTR, UINT) {
    EvalContext nested;
    evaluateExpression(nested, "x+k", 1, 100.0, 200.0, 300.0, 400.0, 500.0);
    return IDOK;
}

TEST(BuiltinNesting, EvaluationGoesOnWithItsOwnValuesAfterTheBox) {
    struct Row { const char* shows; const char* text; int degrees; double x, k, k2, expected; };
    const Row rows[] = {
        {"x after the box", "sqrt(x-5)*0+x", 0, 1.0, 0.0, 0.0, 1.0},
        {"k after the box", "ln(0)*0+k", 0, 0.0, 0.5, 0.0, 0.5},
        {"k2 after the box", "sn(x,2)+k2", 0, 0.0, 0.0, 7.0, 7.0},
        {"angle unit after the box", "asin(2)*0+sin(90)", 0, 0.0, 0.0, 0.0, std::sin(90.0)},
    };
    routeMessageBoxes(evaluateWhileTheBoxIsOpen);
    for (const Row& row : rows) {
        EvalContext context;
        const double result = evaluateExpression(context, row.text, row.degrees, row.x, row.k, row.k2, 0.0, 0.0);
        EXPECT_EQ(result, row.expected) << row.shows << ": \"" << row.text << '"';
    }
    routeMessageBoxes(nullptr);
    errorReported = 0;
}

}  // namespace
