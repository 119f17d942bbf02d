#include "plot/limit_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "document/number_fields.h"

namespace {
// Writes value as text, bounded, with a capital E.
int writeText(const char* text, size_t length, char* out, size_t size) {
    if (size == 0) return 0;
    if (length > size - 1) length = size - 1;
    for (size_t i = 0; i < length; ++i) out[i] = text[i] == 'e' ? 'E' : text[i];
    out[length] = '\0';
    return static_cast<int>(length);
}

// value rounded to the given significant digits, then written in its shortest form ("100",
// not "1E+02"; "1.5E-07", not "0.00000015").
int writeWithDigits(double value, int digits, char* out, size_t size) {
    char text[64];
    auto rounded = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1);
    double read = value;
    if (rounded.ec == std::errc()) std::from_chars(text, rounded.ptr, read);
    if (read == 0) read = 0;  // no "-0"
    auto shortest = std::to_chars(text, text + sizeof text, read);
    if (shortest.ec != std::errc()) return writeText("0", 1, out, size);
    return writeText(text, static_cast<size_t>(shortest.ptr - text), out, size);
}

double distance(double a, double b, bool logarithmic) {
    if (logarithmic) return (a > 0 && b > 0) ? std::fabs(std::log10(a) - std::log10(b)) : INFINITY;
    return std::fabs(a - b);
}
}  // namespace

int formatLimit(double value, bool logarithmic, double tolerance, char* out, size_t size) {
    // An edge within a pixel of 0 on a linear axis is 0, not 1E-07.
    if (!logarithmic && std::fabs(value) <= tolerance) return writeWithDigits(0.0, 1, out, size);
    int length = 0;
    for (int digits = 1; digits <= limitDigitsAtMost; ++digits) {
        length = writeWithDigits(value, digits, out, size);
        if (distance(readDecimal(out), value, logarithmic) <= tolerance) break;
    }
    return length;
}
