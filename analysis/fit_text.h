// The texts of a fit's result, the same in the window and on the command line, and free of the
// user's locale: numbers as the shortest decimal that reads back to the same double.
#pragma once

#include <string>

#include "analysis/least_squares_fit.h"

// The shortest decimal that reads back (as a field or a function text reads it) to the same
// double, with an upper-case exponent: 0.1, 238.94212918, 5.5015643181E-4.
std::string shortestDecimal(double value);

// "undefined" for not-a-number, else shortestDecimal.
std::string resultNumber(double value);

// The statistics, one "name: value" pair a line, in the order the window and the table list
// them: RSS, residual SD, R^2, points, parameters, iterations, stopped.
struct FitStatistic {
    const char* name;
    std::string value;
};
std::vector<FitStatistic> fitStatistics(const FitResult& result);

// The result as CSV: the parameters (name, value, standard error), the statistics, then the
// correlation matrix when it is known; blocks apart by an empty line.
std::string fitResultCsv(const FitResult& result);

// The result as aligned columns, for a terminal: the same blocks as the CSV.
std::string fitResultTable(const FitResult& result);
