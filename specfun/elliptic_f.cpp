// ellipticF: the incomplete elliptic integral of the first kind
// F(φ, k) = ∫₀^φ dθ / √(1 − k² sin² θ).
//
// Method: descending Landen transformation. While k is above 1e-10 the amplitude takes a Landen
// step with the current modulus, then the modulus steps down and the factor (1 + kₙ) / 2 is
// collected; the result is the factor times the final amplitude (F(φ, 0) = φ).
// Domain: any finite φ (F grows through the multiples of π), 0 ≤ k < 1; at most 8 steps.
// Outside it: k ≥ 1 uses the closed form at k = 1, ln((1 + sin φ) / (1 − sin φ)) / 2, which is
// +infinity where sin φ = 1 and −infinity where sin φ = −1 (its limits there).
// Checked: against mpmath's ellipf at 50 digits (with m = k²), also for amplitudes beyond ±π/2.
#include "specfun/elliptic_f.h"

#include <cmath>
#include <limits>

#include "specfun/elliptic_constants.h"
#include "specfun/landen.h"

double ellipticF(double phi, double k) {
    if (!(k < 1.0)) {
        const double s = std::sin(phi);
        if (s == 1.0) return std::numeric_limits<double>::infinity();
        if (s == -1.0) return -std::numeric_limits<double>::infinity();
        return std::log((1.0 + s) / (1.0 - s)) / 2.0;
    }

    double factor = 1.0;
    while (k > landenTolerance) {
        phi = landenAmplitude(phi, k);
        k = landenModulus(k);
        factor = factor * (k + 1.0) / 2.0;
    }
    return factor * phi;
}
