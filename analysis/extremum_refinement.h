// Refining a local minimum or maximum that the samples show between two of them.
#pragma once

#include "analysis/curve_function.h"

enum class ExtremumOutcome {
    Found,
    Pole,       // |f| grew without bound toward a point: an infinity, not a maximum
    Undefined,  // the function has no value at the point found
    NotInside,  // the search ended on an end of the bracket: no turn inside it
    Jump,       // the point is the limit of a jump: f a hair beside it is across the jump
};

struct RefinedExtremum {
    ExtremumOutcome outcome = ExtremumOutcome::Undefined;
    double x = 0;
    double y = 0;
};

// Looks for the maximum (or minimum) of f inside [lo, hi], where a sample value of sampleY
// lies above (below) the values at both ends; step is the scan's sample step there. Brent's
// minimiser (Boost.Math) on the bracket scaled to [0, 1] comes first; the sign change of a
// central difference of step step / 1000 around its answer then places x to about 1e-10 of
// the bracket (against 1e-8 relative for Brent alone). A result whose |f| exceeds |sampleY|
// a thousandfold is an infinity the samples stepped around. At most about 100 evaluations.
RefinedExtremum refineExtremum(const AnalysedFunction& f, bool maximum, double lo, double hi, double sampleY,
                               double step);
