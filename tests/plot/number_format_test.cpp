#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "plot/number_format.h"

namespace {

struct FormatCase {
    const char* shows;
    double value;
    const char* expected;
};

const FormatCase generalCases[] = {
    {"one million takes the exponent form with three digits", 1e6, "1E+006"},
    {"a small power of ten takes a negative exponent", 1e-5, "1E-005"},
    {"seven digits round to six in the exponent form", 1234567, "1.23457E+006"},
    {"a fraction keeps its decimal point", 0.5, "0.5"},
    {"a negative integer has no point", -10, "-10"},
    {"the largest fixed form", 100000, "100000"},
    {"six digits stay in fixed form", 123456, "123456"},
    {"0.0001 stays fixed", 0.0001, "0.0001"},
    {"zero", 0, "0"},
    {"rounding can carry into the exponent form", 999999.5, "1E+006"},
    {"three-digit exponents are kept as they are", 1e300, "1E+300"},
    {"a negative exponent-form value", -2.5e-7, "-2.5E-007"},
    {"trailing zeros of a fraction are dropped", 2.50, "2.5"},
    {"an accumulated step prints as the C library does", 0.1 + 0.2, "0.3"},
    {"infinity", std::numeric_limits<double>::infinity(), "INF"},
    {"minus infinity", -std::numeric_limits<double>::infinity(), "-INF"},
};

TEST(FormatGeneral, MatchesPercentGWithThreeDigitExponents) {
    for (const FormatCase& c : generalCases) {
        char text[numberTextSize];
        int length = formatGeneral(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.expected) << c.shows;
        EXPECT_EQ(length, static_cast<int>(std::string(c.expected).size())) << c.shows;
    }
}

TEST(FormatGeneral, IsUnchangedUnderADecimalCommaLocale) {
    std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    for (const FormatCase& c : generalCases) {
        char text[numberTextSize];
        formatGeneral(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.expected) << c.shows;
    }
    char fixed[numberTextSize];
    formatFixed(20, fixed, sizeof fixed);
    EXPECT_STREQ(fixed, "20.000000");
    EXPECT_EQ(roundToOneDigit(0.0372), 0.04);
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(FormatGeneral, StaysInsideASmallBuffer) {
    char text[5];
    int length = formatGeneral(1234567, text, sizeof text);
    EXPECT_EQ(length, 4);
    EXPECT_STREQ(text, "1.23");
}

TEST(FormatFixed, WritesSixDecimals) {
    char text[numberTextSize];
    formatFixed(20, text, sizeof text);
    EXPECT_STREQ(text, "20.000000");
    formatFixed(-2.5, text, sizeof text);
    EXPECT_STREQ(text, "-2.500000");
    formatFixed(1e300, text, sizeof text);
    EXPECT_EQ(std::string(text).size(), 301u + 7u);
}

}  // namespace
