// The expression grammar: operators, precedence, operands and the texts it does not use.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "expr/evaluator.h"
#include "specfun/specfun.h"

namespace {

// Runs short texts through evaluateExpression and pins down the value the grammar gives to each.
// The rows of grammarCases feed one parameterised test that compares bits, and the single tests
// cover parameters, factorials, degrees, reuse of a context and the caller's text. Most calls go
// through evalAt, which makes a new context each time; the last two tests hold their own context,
// the first of them to reuse it over several calls.
constexpr double pi = 3.141592653589793;

// One text with its value at x. The rows carry no k parameters or angle unit, so they run with all
// k at 0 and in radians.
struct EvalCase {
    const char* shows;
    const char* text;
    double x;
    double expected;  // compared to the bit, so the marker and -0 are told apart
};

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Takes x before degrees, the other way round from evaluateExpression. Both convert silently
// between int and double, so a swapped pair would still compile.
double evalAt(const char* text, double x, int degrees = 0, double k = 0.0, double k2 = 0.0,
              double k3 = 0.0, double k4 = 0.0) {
    EvalContext context;
    return evaluateExpression(context, text, degrees, x, k, k2, k3, k4);
}

// Some values need a trace. In "2e-3" the operand "2e" reads as 2 and then 3 is subtracted, giving
// -1. In "--3" the first minus negates a missing operand, giving -0, and the second subtracts 3.
// "x^" at 5 is 5 to the power 0, so 1. In "x+1#+5" at 2 the operand "1#" reads as 1, so the sum is
// 8. "x\n" is not the name x and counts as 0, which leaves 1. For -2147483648 by -1 the quotient
// would not fit in 32 bits, hence the marker.
const EvalCase grammarCases[] = {
    {"empty text is 0", "", 1.5, 0.0},
    {"blanks only are 0", "   \t ", 1.5, 0.0},
    {"a text that starts with '#' is 0", "#x+1", 1.5, 0.0},
    {"an underscore cannot start a token", "_x", 1.5, 0.0},
    {"sum and power", "x^2-10", 3.0, -1.0},
    {"X is x", "X", 2.5, 2.5},
    {"caret does not chain", "2^3^2", 0.0, 8.0},
    {"parenthesised exponent", "2^(3^2)", 0.0, 512.0},
    {"sign binds tighter than caret", "-2^2", 0.0, 4.0},
    {"-x^2 squares -x", "-x^2", 3.0, 9.0},
    {"zero to the zero", "0^0", 0.0, 1.0},
    {"zero exponent", "x^0", 7.0, 1.0},
    {"zero exponent ends the power chain", "2^0'3", 0.0, 1.0},
    {"hypotenuse operator", "1'3", 0.0, std::sqrt(10.0)},
    {"hypotenuse 3'4", "3'4", 0.0, 5.0},
    {"arc tangent operator in radians", "1\\1", 0.0, std::atan2(1.0, 1.0)},
    {"factorial", "5!", 0.0, 120.0},
    {"factorial swallows the unary +1", "5!+1", 0.0, 120.0},
    {"parenthesised factorial plus one", "(5!)+1", 0.0, 121.0},
    {"factorial leaves * to the product", "5!*2", 0.0, 240.0},
    {"factorial above 170", "171!", 0.0, errorMarker},
    {"factorial below 0", "-1!", 0.0, errorMarker},
    {"factorial of NaN (x)", "x!", NAN, errorMarker},
    {"division by zero", "1/0", 0.0, errorMarker},
    {"the marker is a number to the operators after it", "1/0+1", 0.0, 1.0},
    {"division by NaN", "1/x", NAN, errorMarker},
    {"remainder", "7%3", 0.0, 1.0},
    {"remainder takes the dividend's sign", "-7%3", 0.0, -1.0},
    {"remainder truncates both operands", "7.9%2.5", 0.0, 1.0},
    {"remainder by zero", "7%0", 0.0, errorMarker},
    {"remainder by a divisor that truncates to zero", "7%0.5", 0.0, errorMarker},
    {"remainder of a dividend beyond 32 bits", "x%3", 3e9, errorMarker},
    {"remainder by a divisor beyond 32 bits", "7%x", -3e9, errorMarker},
    {"smallest 32-bit dividend by -1", "x%(-1)", -2147483648.0, errorMarker},
    {"largest 32-bit dividend by -1", "x%(-1)", 2147483647.0, 0.0},
    {"smallest 32-bit dividend by 2", "x%2", -2147483648.0, 0.0},
    {"exponent with upper-case E", "2E-3", 0.0, 0.002},
    {"lower-case e ends at the minus", "2e-3", 0.0, -1.0},
    {"exponent without sign", "2E2", 0.0, 200.0},
    {"lower-case exponent without sign", "2e2", 0.0, 200.0},
    {"exponent with plus", "1.5E+1", 0.0, 15.0},
    {"leading point", ".5", 0.0, 0.5},
    {"trailing point", "5.", 0.0, 5.0},
    {"no implied multiplication: 2x", "2x", 5.0, 2.0},
    {"x2 is no variable", "x2", 5.0, 0.0},
    {"pi2 is no pi", "pi2", 5.0, 0.0},
    {"pi", "pi", 0.0, pi},
    {"y is an operand of value 0", "y+1", 5.0, 1.0},
    {"missing ')' at the end", "(x+1", 2.0, 3.0},
    {"extra ')' is ignored", "x+1)", 2.0, 3.0},
    {"comma ends the expression", "1,2", 0.0, 1.0},
    {"comma closes a parenthesis", "(1,2", 0.0, 1.0},
    {"double minus in a difference", "2--3", 0.0, 5.0},
    {"sign after times", "2*-3", 0.0, -6.0},
    {"left-associative difference", "10-4-3", 0.0, 3.0},
    {"left-associative quotient", "64/4/2", 0.0, 8.0},
    {"product before sum", "1+2*3", 0.0, 7.0},
    {"blanks between tokens", " 1 + 2 * x ", 3.0, 7.0},
    {"a '#' inside an operand token belongs to it", "x+1#+5", 2.0, 8.0},
    {"a '#' where a token starts ends the text", "x+#+5", 2.0, 2.0},
    {"a line feed is inside an operand token", "x\n+1", 2.0, 1.0},
    {"exponent overflow reads as infinity", "1E400", 0.0, INFINITY},
    {"exponent underflow reads as 0", "1E-400", 0.0, 0.0},
    {"subnormal literal", "4.9E-324", 0.0, 4.9e-324},
    {"hexadecimal is not read", "0x10", 0.0, 0.0},
    // An operand position without an operand counts as 0.
    {"lone minus: -0 then minus 3", "--3", 0.0, -3.0},
    {"caret without exponent", "x^", 5.0, 1.0},
    {"unknown name without argument", "sinx", 5.0, 0.0},
    {"operator at the start", "*5", 0.0, 0.0},
    {"sum with nothing after the plus", "x+", 2.0, 2.0},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EvalCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const EvalCase& c, std::ostream* os) { *os << c.shows << ": \"" << c.text << "\""; }

class GrammarTest : public ::testing::TestWithParam<EvalCase> {};

TEST_P(GrammarTest, GivesTheExpectedValue) {
    const EvalCase& c = GetParam();
    // Only text and x are passed on; a row that needs degrees or a k parameter belongs in a test
    // of its own below.
    const double result = evalAt(c.text, c.x);
    EXPECT_EQ(bits(result), bits(c.expected))
        << c.shows << ": \"" << c.text << "\" gave " << result << ", expected " << c.expected;
}

// Turns each row into a separate test named by its index, so inserting a row in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Texts, GrammarTest, ::testing::ValuesIn(grammarCases));

// x and the four parameters get the distinct values 1 to 5, so a mix-up between two of them shows.
// z is a second name for k, k5 is unknown and reads as 0, and k2*k3+k4 is 3*4+5 = 17.
TEST(Evaluator, VariablesAndParameters) {
    struct Row { const char* text; double expected; } rows[] = {
        {"x", 1.0}, {"X", 1.0}, {"k", 2.0}, {"z", 2.0}, {"Z", 2.0},
        {"k2", 3.0}, {"k3", 4.0}, {"k4", 5.0}, {"k5", 0.0}, {"k2*k3+k4", 17.0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(evalAt(row.text, 1.0, 0, 2.0, 3.0, 4.0, 5.0), row.expected) << row.text;
    }
}

TEST(Evaluator, FactorialOperatorUsesTheFactorialRoutine) {
    EXPECT_EQ(evalAt("170!", 0.0), factorial(170.0));
    // The comparison above would pass if operator and routine were wrong together, so this one
    // checks against the known size of 170!, the largest whole factorial a double can hold.
    EXPECT_NEAR(evalAt("170!", 0.0) / 7.2574156153080e306, 1.0, 1e-13);
    EXPECT_EQ(evalAt("x!", 2.5), factorial(2.5));
    EXPECT_EQ(evalAt("0!", 0.0), 1.0);
}

TEST(Evaluator, BackslashInDegrees) {
    // Exact equality holds only if the evaluator also multiplies by 180 before dividing by pi; the
    // NEAR checks allow for rounding.
    EXPECT_EQ(evalAt("1\\1", 0.0, 1), std::atan2(1.0, 1.0) * 180.0 / pi);
    EXPECT_NEAR(evalAt("1\\1", 0.0, 1), 45.0, 1e-13);
    // The signs of both operands choose the quadrant: the arc tangent of the quotient -1 alone
    // would give -45.
    EXPECT_NEAR(evalAt("1\\(-1)", 0.0, 1), 135.0, 1e-13);
}

TEST(Evaluator, ContextIsReusableAndKeepsNoResultBetweenCalls) {
    EvalContext context;
    EXPECT_EQ(evaluateExpression(context, "x*2", 0, 3.0, 0, 0, 0, 0), 6.0);
    EXPECT_EQ(evaluateExpression(context, "x*2", 0, 4.0, 0, 0, 0, 0), 8.0);
    // The call before left 8, so a result kept in the context would show up here and with the null
    // text below as something other than 0.
    EXPECT_EQ(evaluateExpression(context, "", 0, 4.0, 0, 0, 0, 0), 0.0);
    EXPECT_EQ(evaluateExpression(context, nullptr, 0, 4.0, 0, 0, 0, 0), 0.0);
}

// The text mixes a function call, a signed exponent and a factorial, so several kinds of token are
// read. A lexer that ended tokens by writing into the text would make the copy differ.
TEST(Evaluator, CallerTextIsNotChanged) {
    const std::string text = "sin(x)+2E-3*x^2!";
    std::string copy = text;
    EvalContext context;
    evaluateExpression(context, copy.c_str(), 0, 1.0, 0, 0, 0, 0);
    EXPECT_EQ(copy, text);
}

}  // namespace
