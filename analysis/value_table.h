// A table of values of function curves: x from `from` to `to` in equal steps, and at each x
// the curve's value (as the readout gives it) and its slope.
#pragma once

#include <vector>

#include "analysis/graph_curves.h"

// A table holds at most this many rows over all its curves, so that it is made in well under
// a second even for slow special functions.
constexpr int valueTableRowLimit = 20000;

struct TableSteps {
    double from = 0, to = 0, step = 0;
    int count = 0;  // rows per curve, both ends included where the steps land on `to`

    // The steps as exact decimals: x_i = (first + i * increment) * 10^exponent. Unset when the
    // three numbers are too far apart in size to share one exponent.
    bool decimal = false;
    __int128 first = 0, increment = 0;
    int exponent = 0;
    bool endsOnTo = false;  // the last row is `to`
};

enum class TableStepsCheck {
    Fine,
    NotFinite,     // an end or the step is an infinity or not a number
    StepIsZero,
    StepLeadsAway, // the step's sign leads away from `to`
    TooManyRows,   // more than valueTableRowLimit rows over all the curves
    StepTooSmall,  // so small against the ends that neighbouring x would read the same
};

// Checks the steps and counts the rows. From equal to to gives one row (for any step other
// than 0); otherwise the rows go from `from` toward `to` and stop at the last step that does
// not pass it, or at `to` itself where a step misses it by no more than a billionth of a step.
TableStepsCheck planTableSteps(double from, double to, double step, int curves, TableSteps& steps);

// The x of row i: the decimal from + i * step read as a double, so that steps typed in decimals
// give the decimals (0.3, not 0.30000000000000004) and the last row lands on `to` exactly.
double tableX(const TableSteps& steps, int i);

struct ValueRow {
    int curve = 0;  // index in the graph's curves
    double x = 0;
    bool defined = false;  // the curve has a value at x
    double y = 0;
    bool slopeDefined = false;
    double slope = 0;
};

// The rows of each listed curve in turn, in the order of the steps. The slopes come from
// Ridders' extrapolation, started at a few sample steps of the graph's range. Evaluates in
// silence and stops early when a stop is requested.
std::vector<ValueRow> valueTableRows(const AnalysisGraph& graph, const std::vector<int>& curves, const TableSteps& steps);
