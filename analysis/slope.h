// The value and the slope of a function at one x.
#pragma once

#include "analysis/analysis_range.h"
#include "analysis/curve_function.h"

struct Slope {
    bool defined = false;
    double value = 0;  // the slope
    double error = 0;  // its estimated absolute error
};

// Ridders' method: central differences for steps shrinking by 1.4 from start, extrapolated to
// step zero in a Richardson table, keeping the entry whose error estimate is least and ending
// when the error grows (rounding has taken over). Starts again from start / 10 (up to three
// times) while the estimate is above 1e-10 relative, or a difference met an undefined point.
// Undefined where f(x) is, or where no start gave a usable table. About 20 to 80 evaluations.
Slope slopeAt(const AnalysedFunction& f, double x, double start);

// The first step for slopeAt at x on a scan of the range: a few sample steps, and never more
// than half of |x| on a logarithmic axis (so that x - h stays positive).
double slopeStartStep(double step, double x, bool logarithmic);

// The first step for slopeAt at x on an analysis of the range: a few of its sample steps, or
// a thousandth of |x| (at least of 1) when the range has no width.
double slopeStartInRange(const AnalysisRange& range, double x);
