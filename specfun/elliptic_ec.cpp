// ellipticEc: the complete elliptic integral of the second kind E(k) = E(π/2, k).
//
// Method: descending Landen transformation, E = K · (1 − k²/2 · (1 + k₁/2 + k₁k₂/4 + …)),
// with K built up as π/2 · (1 + k₁)(1 + k₂)… in the same loop, until the modulus is 1e-10 or
// less.
// Domain: 0 ≤ k < 1; at most 8 steps.
// Outside it: k ≥ 1 (and NaN) returns 1, the value at k = 1; k at 1e-10 or less (negative
// included) takes no step and returns (1 − k²/2) · π/2.
// Checked: against mpmath's ellipe at 50 digits (with m = k²), up to k = 0.999999.
#include "specfun/elliptic_ec.h"

#include "specfun/elliptic_constants.h"
#include "specfun/landen.h"

double ellipticEc(double k) {
    if (!(k < 1.0)) return 1.0;

    const double halfSquare = k * k / 2.0;
    double completeK = ellipticHalfPi;
    double term = 1.0;
    double sum = 1.0;
    while (k > landenTolerance) {
        k = landenModulus(k);
        completeK = completeK * (k + 1.0);
        term = term * k / 2.0;
        sum = sum + term;
    }
    return (1.0 - sum * halfSquare) * completeK;
}
