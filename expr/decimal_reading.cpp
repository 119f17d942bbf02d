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
};

DecimalShape scanDecimal(const char* text) {
    DecimalShape shape;
    const char* p = text;
    if (*p == '+' || *p == '-') {
        shape.negative = *p == '-';
        ++p;
    }
    long integerDigits = 0;  // from the first nonzero integer digit on
    long fractionZeros = 0;  // zeros after the point before the first nonzero digit
    bool seenNonzero = false;
    bool anyDigit = false;
    for (; isDigit(*p); ++p) {
        anyDigit = true;
        seenNonzero = seenNonzero || *p != '0';
        if (seenNonzero) ++integerDigits;
    }
    if (*p == '.' && (anyDigit || isDigit(p[1]))) {
        for (++p; isDigit(*p); ++p) {
            anyDigit = true;
            seenNonzero = seenNonzero || *p != '0';
            if (!seenNonzero) ++fractionZeros;
        }
    }
    if (!anyDigit) return shape;

    long exponent = 0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        const bool negativeExponent = *q == '-';
        if (*q == '+' || *q == '-') ++q;
        if (isDigit(*q)) {
            for (; isDigit(*q); ++q) {
                if (exponent < exponentClamp) exponent = exponent * 10 + (*q - '0');
            }
            if (negativeExponent) exponent = -exponent;
            p = q;
        }
    }
    shape.length = static_cast<std::size_t>(p - text);
    shape.order = (integerDigits > 0 ? integerDigits : -fractionZeros) + exponent;
    return shape;
}

// Powers of ten that are doubles without rounding.
constexpr double exactPowersOfTen[] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};
constexpr std::uint64_t exactMantissaLimit = std::uint64_t{1} << 53;

// The common short numbers in one pass: at most 19 digits and a small exponent, so that the
// digits and the power of ten are exact doubles and one multiplication or division gives the
// correctly rounded value, the one from_chars finds the long way. false: take the long way.
bool readShortDecimal(const char* text, double& value) {
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    std::uint64_t mantissa = 0;
    int digits = 0;
    long scale = 0;
    for (; isDigit(*p); ++p, ++digits) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    if (*p == '.' && (digits > 0 || isDigit(p[1]))) {
        for (++p; isDigit(*p); ++p, ++digits, --scale) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        }
    }
    if (digits == 0 || digits > maxMantissaDigits) return false;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        const bool negativeExponent = *q == '-';
        if (*q == '+' || *q == '-') ++q;
        if (isDigit(*q)) {
            long exponent = 0;
            for (; isDigit(*q); ++q) {
                if (exponent < exponentClamp) exponent = exponent * 10 + (*q - '0');
            }
            scale += negativeExponent ? -exponent : exponent;
        }
    }
    if (mantissa > exactMantissaLimit || scale < -22 || scale > 22) return false;
    const double m = static_cast<double>(mantissa);
    value = scale >= 0 ? m * exactPowersOfTen[scale] : m / exactPowersOfTen[-scale];
    if (negative) value = -value;
    return true;
}

}  // namespace

std::size_t decimalPrefixLength(const char* text) { return scanDecimal(text).length; }

double readDecimalPrefix(const char* text) {
    double value = 0.0;
    if (readShortDecimal(text, value)) return value;
    const DecimalShape shape = scanDecimal(text);
    if (shape.length == 0) return 0.0;
    const char* first = text + (text[0] == '+' ? 1 : 0);  // from_chars takes no plus sign
    const auto result = std::from_chars(first, text + shape.length, value);
    if (result.ec == std::errc::result_out_of_range) {
        value = shape.order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        if (shape.negative) value = -value;
    }
    return value;
}
