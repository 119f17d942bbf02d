// Number texts of the graph: labels and legends in "%G" form with three-digit exponents, the
// "%f" form of the range message, and one-digit rounding. The C locale's rules always apply,
// whatever locale the user runs under.
#pragma once

#include <cstddef>

// "%G" (six significant digits, trailing zeros dropped) with an exponent of at least three
// digits: 1E+006, 1E-005, 1.23457E+006. Writes at most size - 1 characters and a NUL; returns
// the length written.
int formatGeneral(double value, char* out, size_t size);

// A label of a row of evenly spaced values (axis labels, sweep legend entries): "%G" as
// formatGeneral, except that a value smaller in magnitude than a millionth of the spacing
// between the values is written "0". Stepping onto zero leaves such a remainder of rounding
// (-0.7 + 0.7 gives 1.11022E-016), and the label means 0.
int formatLabel(double value, long double spacing, char* out, size_t size);

// "%f": six digits after the decimal point.
int formatFixed(double value, char* out, size_t size);

// value rounded to one significant digit, as "%.1g" printed and read back.
double roundToOneDigit(double value);

// Room for any text of the functions above.
constexpr size_t numberTextSize = 400;
