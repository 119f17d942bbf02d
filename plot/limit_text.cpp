#include "plot/limit_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "document/number_fields.h"

namespace {
int writeWithDigits(double value, int digits, char* out, size_t size) {
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    size_t length = result.ec == std::errc() ? static_cast<size_t>(result.ptr - text) : 0;
    for (size_t i = 0; i < length; ++i)
        if (text[i] == 'e') text[i] = 'E';
    if (length == 2 && text[0] == '-' && text[1] == '0') length = 0;  // -0 reads as 0 anyway
    if (length == 0) text[length++] = '0';
    if (size == 0) return 0;
    if (length > size - 1) length = size - 1;
    std::memcpy(out, text, length);
    out[length] = '\0';
    return static_cast<int>(length);
}

double distance(double a, double b, bool logarithmic) {
    if (logarithmic) return (a > 0 && b > 0) ? std::fabs(std::log10(a) - std::log10(b)) : INFINITY;
    return std::fabs(a - b);
}
}  // namespace

int formatLimit(double value, bool logarithmic, double tolerance, char* out, size_t size) {
    int length = 0;
    for (int digits = 1; digits <= limitDigitsAtMost; ++digits) {
        length = writeWithDigits(value, digits, out, size);
        if (distance(readDecimal(out), value, logarithmic) <= tolerance) break;
    }
    return length;
}
