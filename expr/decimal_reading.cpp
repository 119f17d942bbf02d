// Decimal prefixes: scanned here and converted by std::from_chars; the short numbers take the
// exact fast path in the header first.
#include "expr/decimal_reading.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace {

using decimal_detail::exponentClamp;
using decimal_detail::isDigit;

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

}  // namespace

std::size_t decimalPrefixLength(const char* text) { return scanDecimal(text).length; }

double readLongDecimalPrefix(const char* text) {
    double value = 0.0;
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
