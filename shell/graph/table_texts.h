// The texts of the analysis windows' tables: numbers as the window shows them and as CSV
// keeps them, and CSV fields and lines.
#pragma once

#include <string>
#include <vector>

// "%.15G" in the C locale, whatever the user's locale says: what the windows show.
std::string fifteenDigits(double value);

// The shortest text that reads back as the same double: what CSV files and the clipboard get.
std::string shortestDigits(double value);

// One CSV line of the fields, each quoted where it holds a comma, a quote or a line break,
// ended by CR LF.
std::string csvLine(const std::vector<std::string>& fields);
