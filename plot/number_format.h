// Number texts of the graph: labels and legends in "%G" form with three-digit exponents, the
// "%f" form of the range message, and one-digit rounding. The C locale's rules always apply,
// whatever locale the user runs under.
#pragma once

#include <cstddef>

// "%G" (six significant digits, trailing zeros dropped) with an exponent of at least three
// digits: 1E+006, 1E-005, 1.23457E+006. Writes at most size - 1 characters and a NUL; returns
// the length written.
int formatGeneral(double value, char* out, size_t size);

// "%f": six digits after the decimal point.
int formatFixed(double value, char* out, size_t size);

// value rounded to one significant digit, as "%.1g" printed and read back.
double roundToOneDigit(double value);

// Room for any text of the functions above.
constexpr size_t numberTextSize = 400;
