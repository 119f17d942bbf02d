// Reading the leading decimal number of a text, as atof does, but independent of the locale.
#pragma once

#include <cstddef>

// The length of the longest leading part of text that reads as a decimal number
// ([+-] digits [. digits] [(e|E) [+-] digits], or with the digits after the point only);
// 0 when there is none. No white space is skipped and no hexadecimal or inf/nan is taken.
std::size_t decimalPrefixLength(const char* text);

// The value of that leading part (0 when there is none). Beyond the double range the value is
// ±infinity, below it ±0, as atof gives.
double readDecimalPrefix(const char* text);
