#pragma once

// Reading the numeric fields of the graph settings, independent of the C locale.

// A decimal number from the start of the text, as atof reads it: leading white space, an
// optional sign, digits with an optional decimal point, an optional exponent. Reading stops at
// the first character that does not fit; text that does not begin with a number (and a null
// pointer) gives 0. The decimal separator is always the point.
double readDecimal(const char* text);

// A count from the start of the text, as atoi reads it: leading white space, an optional sign,
// decimal digits ("2.5" gives 2); no digits give 0. Values beyond int saturate at INT_MAX and
// INT_MIN.
int readCount(const char* text);
