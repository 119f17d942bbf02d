// The slope of a text's function over a range of x: forward differentiation of the steps of
// expression_steps.h on ranges, beside the interval runner's enclosure of the values. What a
// search needs to prove that a function has no turn on a range (its slope keeps one sign there).
#pragma once

#include "expr/interval_steps.h"

struct SlopeResult {
    IntervalResult value;  // what runIntervalSteps gives for the same box
    // Whether [lo, hi] below holds. Never set where the function may be undefined or jump
    // somewhere in the box, nor where a step has no slope enclosure.
    bool known = false;
    // For the exact function the steps stand for (k, k2..k4 and y held fixed): every slope
    // (f(q) - f(p)) / (q - p) between two points p < q of the x range, and every one-sided
    // derivative at a point of it, lies in [lo, hi]. So lo >= 0 means f does not decrease
    // anywhere on the range, hi <= 0 that it does not increase. Ends may be infinite.
    double lo = 0.0;
    double hi = 0.0;
};

// The slope enclosure over the box of inputs (only x is differentiated). Silent and
// allocation-free like runIntervalSteps, and on one thread at a time for the same reason.
// A point x is taken with the doubles on either side of it, so its [lo, hi] holds both one-sided
// derivatives there, and it is unknown where the function jumps or its domain ends at the point.
// Parts of the text that do not depend on x (k, sin(k2), 2*pi) count with the values the double
// runner gives them, as a literal constant does. An infinite or NaN x has no slope.
SlopeResult runIntervalSlopes(const CompiledExpression& compiled, const IntervalInputs& inputs);
