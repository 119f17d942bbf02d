// Decimal prefixes as atof reads them, whatever the locale.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <random>
#include <cmath>
#include <string>

#include "expr/decimal_reading.h"
#include "expr/evaluator.h"

namespace {

// Checks decimalPrefixLength and readDecimalPrefix, first against a table of chosen texts, then
// against std::from_chars on random ones. The table compares with ==, the random test compares
// bits. A last test repeats some reads under a German locale, both directly and through
// evaluateExpression, because a reader built on the C library would follow that locale.
struct PrefixCase {
    const char* text;
    std::size_t length;
    double value;
};

// An exponent counts towards the length only if it has digits: "2e+" stops after the 2, while
// "2E-3" is taken whole. In "0x10" the prefix is the single 0, so the value is 0.
const PrefixCase prefixCases[] = {
    {"2", 1, 2.0},       {"2x", 1, 2.0},        {"2.5", 3, 2.5},     {".5", 2, 0.5},
    {"5.", 2, 5.0},      {".", 0, 0.0},         {"", 0, 0.0},        {"x", 0, 0.0},
    {"2e", 1, 2.0},      {"2e+", 1, 2.0},       {"2E-3", 4, 0.002},  {"1.5E+10", 7, 1.5e10},
    {"-3.25", 5, -3.25}, {"+4", 2, 4.0},        {"+-4", 0, 0.0},     {"0x10", 1, 0.0},
    {"1E400", 5, INFINITY}, {"-1E400", 6, -INFINITY}, {"1E-400", 6, 0.0},
    {"0.000001E-318", 13, 0.0}, {"12345678901234567890E-30", 24, 12345678901234567890E-30},
    {"1E99999999999999999999", 22, INFINITY}, {"inf", 0, 0.0}, {"nan", 0, 0.0},
    // Whole numbers around the limits of the exact short paths.
    {"999999999999999", 15, 999999999999999.0}, {"9007199254740993", 16, 9007199254740992.0},
    {"18446744073709551617", 20, 18446744073709551617.0}, {"0000000000000000000001", 22, 1.0},
};

TEST(DecimalReading, LongestDecimalPrefix) {
    for (const PrefixCase& c : prefixCases) {
        EXPECT_EQ(decimalPrefixLength(c.text), c.length) << c.text;
        EXPECT_EQ(readDecimalPrefix(c.text), c.value) << c.text;
    }
}

// Short numbers take a fast path; it must give the bits from_chars gives.
TEST(DecimalReading, AgreesWithFromCharsToTheBit) {
    std::mt19937 random(7);
    auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + random() % 10);
        return s;
    };
    for (int round = 0; round < 200000; ++round) {
        // Either digit run may be empty, so texts such as ".", "E5" and "12." occur too.
        std::string text = digits(random() % 12);
        if (random() % 2) text += "." + digits(random() % 12);
        if (random() % 3 == 0) {
            text += random() % 2 ? "E" : "e";
            if (random() % 2) text += random() % 2 ? "-" : "+";
            text += digits(1 + random() % 2);
        }
        const std::size_t length = decimalPrefixLength(text.c_str());
        double expected = 0.0;
        const auto result = std::from_chars(text.data(), text.data() + length, expected);
        // A prefix of length 0, as in "." or "E5", gives from_chars nothing to convert.
        if (length == 0 || result.ec != std::errc()) continue;
        ASSERT_EQ(result.ptr, text.data() + length) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(readDecimalPrefix(text.c_str())),
                  std::bit_cast<std::uint64_t>(expected))
            << text;
    }
}

TEST(DecimalReading, DecimalCommaLocaleChangesNothing) {
    // Copied into a string because a later setlocale call may overwrite the buffer this pointer
    // refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8")) {
        GTEST_SKIP() << "no de_DE locale on this machine";
    }
    EXPECT_EQ(readDecimalPrefix("2.5"), 2.5);
    // The comma ends the number even where the locale uses it as the decimal sign.
    EXPECT_EQ(readDecimalPrefix("2,5"), 2.0);
    EvalContext context;
    EXPECT_EQ(evaluateExpression(context, "1.5*x+.25", 0, 2.0, 0, 0, 0, 0), 3.25);
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
