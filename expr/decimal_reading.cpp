// Decimal prefixes: scanned here, converted exactly by std::from_chars.
#include "expr/decimal_reading.h"

#include <charconv>
#include <limits>

namespace {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct DecimalShape {
    std::size_t length = 0;  // 0: no number
    bool negative = false;
    long order = 0;  // the power of ten of the leading nonzero digit, plus one (clamped)
};

DecimalShape scanDecimal(const char* text) {
    DecimalShape shape;
    const char* p = text;
    if (*p == '+' || *p == '-') {
        shape.negative = *p == '-';
        ++p;
    }
    const char* intStart = p;
    while (*p == '0') ++p;
    const char* significantStart = p;
    while (isDigit(*p)) ++p;
    const long significantIntDigits = static_cast<long>(p - significantStart);
    bool anyDigit = p > intStart;
    long leadingFractionZeros = 0;
    if (*p == '.') {
        const char* fraction = p + 1;
        const char* q = fraction;
        while (*q == '0') ++q;
        leadingFractionZeros = static_cast<long>(q - fraction);
        while (isDigit(*q)) ++q;
        if (q > fraction) anyDigit = true;
        if (anyDigit) p = q;
    }
    if (!anyDigit) return shape;

    long exponent = 0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        bool negativeExponent = false;
        if (*q == '+' || *q == '-') {
            negativeExponent = *q == '-';
            ++q;
        }
        if (isDigit(*q)) {
            constexpr long exponentClamp = 1000000;  // far beyond any double, far inside long
            while (isDigit(*q)) {
                if (exponent < exponentClamp) exponent = exponent * 10 + (*q - '0');
                ++q;
            }
            if (negativeExponent) exponent = -exponent;
            p = q;
        }
    }
    shape.length = static_cast<std::size_t>(p - text);
    shape.order = (significantIntDigits > 0 ? significantIntDigits : -leadingFractionZeros) + exponent;
    return shape;
}

}  // namespace

std::size_t decimalPrefixLength(const char* text) { return scanDecimal(text).length; }

double readDecimalPrefix(const char* text) {
    const DecimalShape shape = scanDecimal(text);
    if (shape.length == 0) return 0.0;
    // from_chars takes no leading plus sign.
    const char* first = text + (text[0] == '+' ? 1 : 0);
    double value = 0.0;
    const auto result = std::from_chars(first, text + shape.length, value);
    if (result.ec == std::errc::result_out_of_range) {
        value = shape.order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        if (shape.negative) value = -value;
    }
    return value;
}
