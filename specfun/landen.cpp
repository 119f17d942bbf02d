// landenModulus, nearestPiMultiple, landenAmplitude: one step of the descending Landen
// transformation of the modulus k and of the amplitude φ.
//
// Method: k₁ = (1 − k') / (1 + k') with k' = √(1 − k²); the new amplitude is
// φ₁ = atan(k' · tan(φ − nπ)) + nπ + φ, n the nearest multiple of π (φ − nπ, rounded, within
// [−π/2, π/2)), so that φ₁ ≈ 2φ keeps growing through the multiples of π instead of jumping
// with the branches of tan.
// k' is recovered from k₁ as (1 − k₁) / (1 + k₁).
// Domain: 0 ≤ k ≤ 1 and any finite φ. landenModulus gives exactly 0 below k ≈ 7.5e-9, where
// 1 − k² rounds to 1, and 1 at k = 1.
// Outside it: NaN for |k| > 1 (the root of a negative number) and for infinite φ.
// Checked: k₁ against k²/4 for small k and against mpmath's descending-Landen formula at
// 50 digits; the amplitude through the F and E integrals it feeds, also a hair below π/2.
#include "specfun/landen.h"

#include <cmath>

#include "specfun/elliptic_constants.h"

double landenModulus(double k) {
    const double complementary = std::sqrt(1.0 - k * k);
    return (1.0 - complementary) / (1.0 + complementary);
}

double nearestPiMultiple(double phi) {
    double n = std::floor(phi / ellipticPi + 0.5);
    // The quotient plus 1/2 may round across a whole number (just below π/2 it rounds up to 1):
    // then φ − nπ, as landenAmplitude computes it, lies beyond ±π/2, where tan has the other
    // sign and the new amplitude would be off by π.
    const double reduced = phi - n * ellipticPi;
    if (reduced < -ellipticHalfPi) {
        n = n - 1.0;
    } else if (reduced >= ellipticHalfPi) {
        n = n + 1.0;
    }
    return n;
}

double landenAmplitude(double phi, double k) {
    const double n = nearestPiMultiple(phi);
    const double nextModulus = landenModulus(k);
    const double complementary = (1.0 - nextModulus) / (1.0 + nextModulus);
    return std::atan(complementary * std::tan(phi - n * ellipticPi)) + n * ellipticPi + phi;
}
