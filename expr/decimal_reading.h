// Reading the leading decimal number of a text, as atof does, but independent of the locale.
#pragma once

#include <cstddef>
#include <cstdint>

// The length of the longest leading part of text that reads as a decimal number
// ([+-] digits [. digits] [(e|E) [+-] digits], or with the digits after the point only);
// 0 when there is none. No white space is skipped and no hexadecimal or inf/nan is taken.
std::size_t decimalPrefixLength(const char* text);

// The value of that leading part (0 when there is none). Beyond the double range the value is
// ±infinity, below it ±0, as atof gives.
inline double readDecimalPrefix(const char* text);

// readDecimalPrefix for the numbers the short path below does not take.
double readLongDecimalPrefix(const char* text);

namespace decimal_detail {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

inline constexpr int maxMantissaDigits = 19;      // always fits in 64 bits
inline constexpr long exponentClamp = 1000000;  // far beyond any double, far inside long

// Powers of ten that are doubles without rounding.
inline constexpr double exactPowersOfTen[] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};
inline constexpr std::uint64_t exactMantissaLimit = std::uint64_t{1} << 53;

// The commonest operands, whole numbers of at most 15 digits with nothing after them, are exact
// doubles at once.
inline bool readShortWholeNumber(const char* text, double& value) {
    std::uint64_t whole = 0;
    const char* p = text;
    for (; isDigit(*p); ++p) whole = whole * 10 + static_cast<std::uint64_t>(*p - '0');
    if (*p != '\0' || p == text || p - text > 15) return false;
    value = static_cast<double>(whole);
    return true;
}

// The other short numbers in one pass: at most 19 digits and a small exponent, so that the
// digits and the power of ten are exact doubles and one multiplication or division gives the
// correctly rounded value, the one from_chars finds the long way. false: take the long way.
// Inline, because every numeric operand of every sample comes through here.
inline bool readShortDecimal(const char* text, double& value) {
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    const char* const digitsStart = p;
    std::uint64_t mantissa = 0;
    for (; isDigit(*p); ++p) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    int digits = static_cast<int>(p - digitsStart);
    long scale = 0;
    if (*p == '.' && (digits > 0 || isDigit(p[1]))) {
        const char* const fractionStart = ++p;
        for (; isDigit(*p); ++p) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        scale = -static_cast<long>(p - fractionStart);
        digits += static_cast<int>(p - fractionStart);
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

}  // namespace decimal_detail

[[gnu::always_inline]] inline double readDecimalPrefix(const char* text) {
    double value;
    if (decimal_detail::readShortWholeNumber(text, value)) return value;
    if (decimal_detail::readShortDecimal(text, value)) return value;
    return readLongDecimalPrefix(text);
}
