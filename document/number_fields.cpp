// Numeric fields are read with the grammar of atof and atoi, but never through the C library's
// locale: Qt sets that from the environment, and under a decimal-comma locale atof would stop at
// the point. The extent of the number is scanned here and converted by std::from_chars, which
// gives the same correctly rounded value as strtod.
#include "document/number_fields.h"

#include <charconv>
#include <climits>
#include <limits>
#include <system_error>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipBlanks(const char* p) {
    while (isBlank(*p)) ++p;
    return p;
}

// Tells overflow from underflow for a number std::from_chars found out of range: true if it is
// at least 1. [first, last) holds digits with an optional point and an optional exponent.
bool isAtLeastOne(const char* first, const char* last) {
    const char* p = first;
    while (p != last && *p == '0') ++p;
    // Decimal exponent of the leading non-zero digit: the value lies in [10^lead, 10^(lead+1)).
    long long lead = -1;
    const char* digits = p;
    while (p != last && isDigit(*p)) ++p;
    if (p != digits) {
        lead = (p - digits) - 1;
    } else if (p != last && *p == '.') {
        ++p;
        while (p != last && *p == '0') {
            ++p;
            --lead;
        }
    }
    while (p != last && *p != 'e' && *p != 'E') ++p;

    long long exponent = 0;
    if (p != last) {
        ++p;
        bool negative = false;
        if (*p == '+' || *p == '-') negative = *p++ == '-';
        // Saturated far beyond any double's range, so it cannot overflow.
        for (; p != last; ++p)
            if (exponent < 1000000000000LL) exponent = exponent * 10 + (*p - '0');
        if (negative) exponent = -exponent;
    }
    return lead + exponent >= 0;
}

}  // namespace

double readDecimal(const char* text) {
    if (text == nullptr) return 0.0;
    const char* p = skipBlanks(text);

    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';

    const char* first = p;
    bool anyDigit = false;
    while (isDigit(*p)) {
        ++p;
        anyDigit = true;
    }
    if (*p == '.') {
        ++p;
        while (isDigit(*p)) {
            ++p;
            anyDigit = true;
        }
    }
    if (!anyDigit) return 0.0;

    // An exponent counts only with at least one digit: "1e" and "1e+" read as 1.
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (isDigit(*q)) {
            while (isDigit(*q)) ++q;
            p = q;
        }
    }

    double value = 0.0;
    const std::from_chars_result result = std::from_chars(first, p, value);
    if (result.ec == std::errc::result_out_of_range)
        value = isAtLeastOne(first, p) ? std::numeric_limits<double>::infinity() : 0.0;
    else if (result.ec != std::errc())
        value = 0.0;
    return negative ? -value : value;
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
