// ellipticK: the complete elliptic integral of the first kind K(k) = F(π/2, k).
//
// Method: descending Landen transformation, K = π/2 · (1 + k₁)(1 + k₂)…, stepping the modulus
// down until it is 1e-10 or less.
// Domain: 0 ≤ k < 1; at most 8 steps.
// Outside it: k ≥ 1 (and NaN) returns 1.23456e306, the program's stand-in for the infinite
// K(1); k at 1e-10 or less (negative included) returns π/2.
// Checked: against mpmath's ellipk at 50 digits (with m = k²), up to k = 0.999999.
#include "specfun/elliptic_k.h"

#include "specfun/elliptic_constants.h"
#include "specfun/landen.h"

namespace {
constexpr double infiniteSubstitute = 1.23456e306;
}

double ellipticK(double k) {
    if (!(k < 1.0)) return infiniteSubstitute;

    double result = ellipticHalfPi;
    while (k > landenTolerance) {
        k = landenModulus(k);
        result = result * (k + 1.0);
    }
    return result;
}
