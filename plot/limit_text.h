// The text written into a range field by a zoom: as short as the drawing allows.
#pragma once

#include <cstddef>

constexpr int limitDigitsAtMost = 10;
constexpr size_t limitTextSize = 32;

// Writes value with the fewest significant digits (1 to limitDigitsAtMost) whose reading back
// (as the range fields are read) lies within tolerance of it, measured in axis units: the value
// itself, or its decimal logarithm on a logarithmic axis. So an edge one pixel wide at 2.4999999871
// is written "2.5", and an edge within tolerance of 0 on a linear axis "0". Exponents are written with a capital E; the C locale's rules always apply.
// Returns the length written (at most size - 1 characters and a NUL).
int formatLimit(double value, bool logarithmic, double tolerance, char* out, size_t size);
