// The swept parameter k and the fixed parameters k2, k3, k4 of a drawing.
#pragma once

#include <cmath>

struct Sweep {
    int steps = 1;  // at least 1
    double minimum = 0;
    double maximum = 0;
};

struct FixedParameters {
    double k2 = 0;
    double k3 = 0;
    double k4 = 0;
};

// More sweep steps than this would only paint the same band over and over for minutes; the
// sweep keeps its end values and is drawn with this many steps.
constexpr int maximumSweepSteps = 1000;

// k of sweep step p: evenly from the minimum to the maximum, or the minimum for a single step.
inline double sweepValue(const Sweep& sweep, int p) {
    if (sweep.steps > 1) return sweep.minimum + (sweep.maximum - sweep.minimum) * p / (sweep.steps - 1);
    return sweep.minimum;
}

// The spacing between the k of two successive steps, in a type wide enough that it never
// overflows; 0 for a single step.
inline long double sweepSpacing(const Sweep& sweep) {
    if (sweep.steps <= 1) return 0;
    return std::fabs((static_cast<long double>(sweep.maximum) - sweep.minimum) / (sweep.steps - 1));
}
