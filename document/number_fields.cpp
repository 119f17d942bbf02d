// Numeric fields are read with the grammar of atof and atoi, but never through the C library's
// locale: Qt sets that from the environment, and under a decimal-comma locale atof would stop at
// the point.
#include "document/number_fields.h"

#include <climits>

#include "expr/decimal_reading.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipBlanks(const char* p) {
    while (isBlank(*p)) ++p;
    return p;
}

}  // namespace

// The number itself is read by the evaluator's own locale-independent decimal reader, so a
// field and an operand token with the same digits always give the same value.
double readDecimal(const char* text) {
    if (text == nullptr) return 0.0;
    return readDecimalPrefix(skipBlanks(text));
}

int readCount(const char* text) {
    if (text == nullptr) return 0;
    const char* p = skipBlanks(text);

    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';

    // Accumulate the magnitude, stopping its growth once it is past any int.
    constexpr long long limit = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    for (; isDigit(*p); ++p) {
        if (magnitude <= limit) magnitude = magnitude * 10 + (*p - '0');
    }

    if (negative) return magnitude >= limit ? INT_MIN : static_cast<int>(-magnitude);
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}
