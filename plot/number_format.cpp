#include "plot/number_format.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Copies text into out, bounded; returns the length kept.
int copyOut(const char* text, size_t length, char* out, size_t size) {
    if (size == 0) return 0;
    if (length > size - 1) length = size - 1;
    std::memcpy(out, text, length);
    out[length] = '\0';
    return static_cast<int>(length);
}

// Infinities and not-a-number as the C library prints them under "%G".
int formatNonFinite(double value, char* out, size_t size) {
    const char* text = std::isnan(value) ? (std::signbit(value) ? "-NAN" : "NAN")
                                         : (value < 0 ? "-INF" : "INF");
    return copyOut(text, std::strlen(text), out, size);
}

// Drops trailing zeros of a fraction, and the point itself when nothing follows it.
char* trimFraction(char* begin, char* end) {
    if (std::memchr(begin, '.', static_cast<size_t>(end - begin)) == nullptr) return end;
    while (end > begin && end[-1] == '0') --end;
    if (end > begin && end[-1] == '.') --end;
    return end;
}

}  // namespace

int formatGeneral(double value, char* out, size_t size) {
    if (!std::isfinite(value)) return formatNonFinite(value, out, size);
    constexpr int precision = 6;

    // The decimal exponent after rounding to six digits decides between the two forms.
    char sci[64];
    auto sciResult = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, precision - 1);
    *sciResult.ptr = '\0';
    const char* e = std::strchr(sci, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), sciResult.ptr, exponent);

    char text[numberTextSize];
    char* end;
    if (exponent < -4 || exponent >= precision) {
        // Mantissa, trimmed, then E, the sign and at least three exponent digits.
        char* mantissaEnd = trimFraction(sci, const_cast<char*>(e));
        size_t mantissaLength = static_cast<size_t>(mantissaEnd - sci);
        std::memcpy(text, sci, mantissaLength);
        end = text + mantissaLength;
        *end++ = 'E';
        *end++ = exponent < 0 ? '-' : '+';
        int magnitude = exponent < 0 ? -exponent : exponent;
        char digits[8];
        auto digitsEnd = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
        for (int pad = 3 - static_cast<int>(digitsEnd - digits); pad > 0; --pad) *end++ = '0';
        std::memcpy(end, digits, static_cast<size_t>(digitsEnd - digits));
        end += digitsEnd - digits;
    } else {
        auto fixed = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                                   precision - 1 - exponent);
        end = trimFraction(text, fixed.ptr);
    }
    return copyOut(text, static_cast<size_t>(end - text), out, size);
}

int formatLabel(double value, long double spacing, char* out, size_t size) {
    if (std::fabs(static_cast<long double>(value)) * 1e6L < std::fabs(spacing)) value = 0;
    return formatGeneral(value, out, size);
}

int formatFixed(double value, char* out, size_t size) {
    if (!std::isfinite(value)) {
        const char* text = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan")
                                             : (value < 0 ? "-inf" : "inf");
        return copyOut(text, std::strlen(text), out, size);
    }
    char text[numberTextSize];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    if (result.ec != std::errc()) return copyOut("0.000000", 8, out, size);
    return copyOut(text, static_cast<size_t>(result.ptr - text), out, size);
}

double roundToOneDigit(double value) {
    if (!std::isfinite(value)) return value;
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 0);
    double rounded = 0;
    std::from_chars(text, result.ptr, rounded);
    return rounded;
}
