// Decimal prefixes: scanned here; short numbers converted on the exact fast path, all others
// by std::from_chars.
#include "expr/decimal_reading.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int maxMantissaDigits = 19;  // always fits in 64 bits
constexpr long exponentClamp = 1000000;  // far beyond any double, far inside long

struct DecimalShape {
    std::size_t length = 0;  // 0: no number
    bool negative = false;
    // The power of ten of the leading nonzero digit, plus one: tells overflow from underflow.
    long order = 0;
    // While the significant digits fit in 19: the number is mantissa * 10^scale.
    std::uint64_t mantissa = 0;
    long scale = 0;
    bool exact = true;
};

DecimalShape scanDecimal(const char* text) {
    DecimalShape shape;
    const char* p = text;
    if (*p == '+' || *p == '-') {
        shape.negative = *p == '-';
        ++p;
    }
    int significantDigits = 0;
    long integerDigits = 0;      // from the first nonzero integer digit on
    long fractionZeros = 0;      // zeros after the point before the first nonzero digit
    bool seenNonzero = false;
    bool anyDigit = false;
    auto takeDigit = [&](char c, bool inFraction) {
        anyDigit = true;
        if (c != '0') seenNonzero = true;
        if (!inFraction && seenNonzero) ++integerDigits;
        if (inFraction && !seenNonzero) ++fractionZeros;
        if (significantDigits < maxMantissaDigits) {
            shape.mantissa = shape.mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            if (shape.mantissa != 0) ++significantDigits;
            if (inFraction) --shape.scale;
        } else {
            shape.exact = false;
        }
    };
    while (isDigit(*p)) takeDigit(*p++, false);
    if (*p == '.' && (anyDigit || isDigit(p[1]))) {
        ++p;
        while (isDigit(*p)) takeDigit(*p++, true);
    }
    if (!anyDigit) return shape;

    long exponent = 0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        const bool negativeExponent = *q == '-';
        if (*q == '+' || *q == '-') ++q;
        if (isDigit(*q)) {
            while (isDigit(*q)) {
                if (exponent < exponentClamp) exponent = exponent * 10 + (*q - '0');
                ++q;
            }
            if (negativeExponent) exponent = -exponent;
            p = q;
        }
    }
    shape.length = static_cast<std::size_t>(p - text);
    shape.scale += exponent;
    shape.order = (integerDigits > 0 ? integerDigits : -fractionZeros) + exponent;
    return shape;
}

// Powers of ten that are doubles without rounding.
constexpr double exactPowersOfTen[] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};
constexpr std::uint64_t exactMantissaLimit = std::uint64_t{1} << 53;

}  // namespace

std::size_t decimalPrefixLength(const char* text) { return scanDecimal(text).length; }

double readDecimalPrefix(const char* text) {
    // Whole numbers of up to 19 digits, the most common operands: one correctly rounded
    // conversion from the integer.
    std::uint64_t whole = 0;
    int wholeDigits = 0;
    while (isDigit(text[wholeDigits]) && wholeDigits < maxMantissaDigits) {
        whole = whole * 10 + static_cast<std::uint64_t>(text[wholeDigits] - '0');
        ++wholeDigits;
    }
    const char after = text[wholeDigits];
    if (wholeDigits > 0 && !isDigit(after) && after != '.' && after != 'e' && after != 'E') {
        return static_cast<double>(whole);
    }

    const DecimalShape shape = scanDecimal(text);
    if (shape.length == 0) return 0.0;
    // A mantissa and a power of ten that are both exact doubles give the correctly rounded
    // value with one multiplication or division: the value from_chars finds the long way.
    if (shape.exact && shape.mantissa <= exactMantissaLimit && shape.scale >= -22 &&
        shape.scale <= 22) {
        const double m = static_cast<double>(shape.mantissa);
        const double value = shape.scale >= 0 ? m * exactPowersOfTen[shape.scale]
                                              : m / exactPowersOfTen[-shape.scale];
        return shape.negative ? -value : value;
    }
    const char* first = text + (text[0] == '+' ? 1 : 0);  // from_chars takes no plus sign
    double value = 0.0;
    const auto result = std::from_chars(first, text + shape.length, value);
    if (result.ec == std::errc::result_out_of_range) {
        value = shape.order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        if (shape.negative) value = -value;
    }
    return value;
}
