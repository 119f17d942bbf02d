// ellipticE: the incomplete elliptic integral of the second kind
// E(φ, k) = ∫₀^φ √(1 − k² sin² θ) dθ.
//
// Method: descending Landen transformation,
// E(φ, k) = (1 − k²/2 · s) · F(φ, k) + Σₙ sin φₙ · kₙ / ((1 + k₁)…(1 + kₙ)),
// s = 1 + k₁/2 + k₁k₂/4 + …, with φₙ and kₙ the amplitude and modulus after n steps. The loop
// runs while the last term of s is above 1e-10, so it always makes at least one step; that term
// at least halves each step, so it ends within 34 steps.
// Domain: any finite φ (E grows through the multiples of π), 0 ≤ k < 1.
// Outside it: k ≥ 1 (and NaN) returns sin φ, the value at k = 1, for every amplitude.
// Checked: against mpmath's ellipe(φ, m) at 50 digits (with m = k²), also for amplitudes
// beyond ±π/2.
#include "specfun/elliptic_e.h"

#include <cmath>

#include "specfun/elliptic_constants.h"
#include "specfun/elliptic_f.h"
#include "specfun/landen.h"

double ellipticE(double phi, double k) {
    if (!(k < 1.0)) return std::sin(phi);

    const double firstKind = ellipticF(phi, k);
    const double halfSquare = k * k / 2.0;
    double term = 1.0;
    double sum = 1.0;
    double product = 1.0;
    double amplitudeSum = 0.0;
    while (term > landenTolerance) {
        phi = landenAmplitude(phi, k);
        k = landenModulus(k);
        term = k * term / 2.0;
        sum = sum + term;
        product = product * (1.0 + k);
        amplitudeSum = amplitudeSum + std::sin(phi) * k / product;
    }
    return (1.0 - sum * halfSquare) * firstKind + amplitudeSum;
}
