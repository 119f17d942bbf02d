// The definite integral of a function over [a, b].
#pragma once

#include "analysis/curve_function.h"

struct DefiniteIntegral {
    bool defined = false;  // false where the function is undefined or infinite inside
    double value = 0;
    double error = 0;  // estimated absolute error
};

// Globally adaptive Gauss-Kronrod G7K15 (the rule from Boost.Math): the piece with the largest
// error estimate is halved until the total estimate is within 1e-12 of the integral, or 2000
// pieces are in use. Undefined when an evaluation met a point without a value, when the
// result is not finite, or when it did not converge while |f| grew past a million times its
// mean over the range (an infinity inside, which the halvings chase without end). A bounded
// integrand that does not converge (sin(1/x) near 0) keeps its value and its large error
// estimate; an integrable singularity at an end (ln x at 0) converges. With b < a the
// integral is the negative of the one from b to a; with a = b it is 0.
DefiniteIntegral integrate(const AnalysedFunction& f, double a, double b);
