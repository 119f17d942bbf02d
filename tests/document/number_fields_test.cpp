// Reading decimal and count fields: the atof/atoi grammar, bit-exact values, range limits, and
// independence from a decimal-comma locale.
#include "document/number_fields.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "tests/support/locale_guard.h"

namespace {

const double inf = std::numeric_limits<double>::infinity();

struct DecimalCase {
    const char* shows;
    const char* text;
    double expected;
};

const DecimalCase decimalCases[] = {
    {"letters read as 0", "abc", 0.0},
    {"empty text reads as 0", "", 0.0},
    {"capital exponent", "1E3", 1000.0},
    {"blanks, sign, and trailing letters", "  -2.5xyz", -2.5},
    {"every white-space character is skipped", " \t\n\v\f\r7", 7.0},
    {"exponent without digits is not part of the number", "1e", 1.0},
    {"exponent sign without digits", "1e+", 1.0},
    {"hex prefix stops at the x", "0x10", 0.0},
    {"inf is not a number here", "inf", 0.0},
    {"nan is not a number here", "nan", 0.0},
    {"signed infinity word", "-infinity", 0.0},
    {"leading point", ".5", 0.5},
    {"sign, leading point, negative exponent", "-.5e-3", -0.0005},
    {"plus sign", "+.5", 0.5},
    {"trailing point", "5.", 5.0},
    {"lone point", ".", 0.0},
    {"sign and point only", "-.", 0.0},
    {"blank between sign and digits", "- 5", 0.0},
    {"exponent alone", "e5", 0.0},
    {"decimal comma stops the number", "1,5", 1.0},
    {"second point stops the number", "1.5.7", 1.5},
    {"fractional exponent stops at its point", "1.5e3.7", 1500.0},
    {"not exact in binary: correctly rounded", "0.1", 0.1},
    {"largest double", "1.7976931348623157e308", DBL_MAX},
    {"overflow gives infinity", "1e400", inf},
    {"negative overflow", "-1e400", -inf},
    {"many integer digits overflow", "9999999999e300", inf},
    {"underflow gives zero", "1e-400", 0.0},
    {"zeros after the point underflow", "0.0000000001e-320", 0.0},
    {"smallest subnormal survives", "4.9406564584124654e-324",
     std::numeric_limits<double>::denorm_min()},
    {"huge exponent of zero", "0e999999999999999999999", 0.0},
    {"huge exponent overflows", "1e999999999999999999999", inf},
    {"huge negative exponent underflows", "1e-999999999999999999999", 0.0},
};

TEST(ReadDecimal, FollowsTheAtofGrammar) {
    for (const DecimalCase& c : decimalCases) {
        SCOPED_TRACE(c.shows);
        EXPECT_EQ(readDecimal(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(ReadDecimal, NullTextReadsAsZero) { EXPECT_EQ(readDecimal(nullptr), 0.0); }

TEST(ReadDecimal, NegativeUnderflowKeepsItsSign) {
    EXPECT_TRUE(std::signbit(readDecimal("-1e-400")));
    EXPECT_TRUE(std::signbit(readDecimal("-0")));
    EXPECT_FALSE(std::signbit(readDecimal("1e-400")));
}

TEST(ReadDecimal, AgreesBitForBitWithStrtodInTheCLocale) {
    // The same texts read by the C library, where its grammar and ours agree.
    const char* texts[] = {
        "3.141592653589793238462643383279",
        "2.2250738585072011e-308",
        "1e23",
        "8.98846567431158e307",
        "123456789012345678901234567890",
        "0.000001234e-5",
        "-7.0e-10",
        "1.00000000000000011102230246251565404236316680908203125",
        "4.35e-320",
        "  +42.125abc",
        "6.02214076E+23x",
    };
    LocaleGuard guard;
    ASSERT_TRUE(guard.use("C"));
    for (const char* text : texts) {
        const double expected = std::strtod(text, nullptr);
        EXPECT_EQ(readDecimal(text), expected) << '"' << text << '"';
    }
}

TEST(ReadDecimal, DecimalCommaLocaleChangesNothing) {
    LocaleGuard guard;
    if (!guard.use("de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 not installed";
    // The C library now reads the comma; the fields must still read the point and only it.
    ASSERT_EQ(std::strtod("2,5", nullptr), 2.5);
    EXPECT_EQ(readDecimal("2.5"), 2.5);
    EXPECT_EQ(readDecimal("2,5"), 2.0);
    EXPECT_EQ(readDecimal("-1.25e2"), -125.0);
    EXPECT_EQ(readCount("1.000"), 1);
}

struct CountCase {
    const char* shows;
    const char* text;
    int expected;
};

const CountCase countCases[] = {
    {"fraction stops at the point", "2.5", 2},
    {"empty text reads as 0", "", 0},
    {"letters read as 0", "abc", 0},
    {"blanks, sign, trailing letters", " \t-17x", -17},
    {"plus sign", "+5", 5},
    {"exponent is not read", "1e3", 1},
    {"blank between sign and digits", "- 5", 0},
    {"hex prefix stops at the x", "0x10", 0},
    {"leading zeros", "007", 7},
    {"largest int", "2147483647", INT_MAX},
    {"smallest int", "-2147483648", INT_MIN},
    {"just past the largest int saturates", "2147483648", INT_MAX},
    {"just past the smallest int saturates", "-2147483649", INT_MIN},
    {"many digits saturate", "99999999999999999999999999", INT_MAX},
    {"many negative digits saturate", "-99999999999999999999999999", INT_MIN},
};

TEST(ReadCount, FollowsTheAtoiGrammarAndSaturates) {
    for (const CountCase& c : countCases) {
        SCOPED_TRACE(c.shows);
        EXPECT_EQ(readCount(c.text), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(readCount(nullptr), 0);
}

}  // namespace
