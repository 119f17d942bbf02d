// The definite integral of a function over [a, b].
#pragma once

#include "analysis/curve_function.h"

struct DefiniteIntegral {
    bool defined = false;  // false where the function is undefined or infinite inside
    double value = 0;
    double error = 0;  // estimated absolute error
};

// Adaptive Gauss-Kronrod G7K15 (Boost.Math), to 1e-12 relative, at most 15 halvings deep. The
// integral is undefined when an evaluation met a point without a value, when the result or its
// error is not finite, or when the halvings ended with an error above 1e-6 of the integral of
// |f| (an integrand infinite inside, which the halvings chase without end). With b < a the
// integral is the negative of the one from b to a; with a = b it is 0.
DefiniteIntegral integrate(const AnalysedFunction& f, double a, double b);
