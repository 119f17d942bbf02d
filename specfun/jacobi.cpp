// jacobiSn, jacobiCn, jacobiDn: the Jacobian elliptic functions sn(u, k), cn(u, k), dn(u, k).
//
// Method: descending Landen transformation with the arithmetic-geometric mean run backwards.
// The modulus is stepped down with landenModulus until it is 1e-10 or less, scaling u by
// 2 / (1 + kₙ) at each step and keeping the moduli in a table; then the amplitude starts at the
// scaled u and climbs back, φ = (asin(kⱼ sin φ) + φ) / 2 from the last modulus to the first
// step's. sn = sin φ, cn = cos φ, dn = √(1 − k² sin² φ) with the starting k.
// Domain: any finite u, 0 ≤ k ≤ 1. Any k below 1 takes at most 8 steps (the largest double
// below 1 takes exactly 8), so the table of 10 never fills.
// Outside it: k ≥ 1 uses the limit k = 1, sn = tanh u, cn = dn = sech u, from e^u and e^-u;
// where one of them overflows (|u| above about 709) the limits ±1 and 0 are returned instead
// of the NaN of inf / inf. k at 1e-10 or less (negative included) takes no step: sin u, cos u,
// √(1 − k² sin² u).
// Checked: against mpmath's ellipfun at 50 digits (with m = k²), and the identities
// sn² + cn² = 1 and dn² + k² sn² = 1 over a sweep of u and k.
#include "specfun/jacobi.h"

#include <cmath>

#include "specfun/elliptic_constants.h"
#include "specfun/landen.h"

namespace {

constexpr int modulusTableSize = 10;

// The amplitude φ = am(u, k) for k below 1.
double jacobiAmplitude(double u, double k) {
    double moduli[modulusTableSize] = {};
    moduli[0] = k;
    int next = 1;
    // The size check never cuts the descent short (8 steps at most); it only guards the table.
    while (k > landenTolerance && next < modulusTableSize) {
        k = landenModulus(k);
        moduli[next] = k;
        ++next;
        u = u * 2.0 / (k + 1.0);
    }

    double phi = u;
    for (int j = next - 1; j >= 1; --j) phi = (std::asin(moduli[j] * std::sin(phi)) + phi) / 2.0;
    return phi;
}

// tanh u written through e^u, as at modulus 1.
double modulusOneSn(double u) {
    const double up = std::exp(u);
    const double down = std::exp(-u);
    if (std::isinf(up)) return 1.0;
    if (std::isinf(down)) return -1.0;
    return (up - down) / (up + down);
}

// sech u written through e^u, as at modulus 1.
double modulusOneCnDn(double u) {
    const double up = std::exp(u);
    const double down = std::exp(-u);
    if (std::isinf(up) || std::isinf(down)) return 0.0;
    return 2.0 / (up + down);
}

}  // namespace

double jacobiSn(double u, double k) {
    if (!(k < 1.0)) return modulusOneSn(u);
    return std::sin(jacobiAmplitude(u, k));
}

double jacobiCn(double u, double k) {
    if (!(k < 1.0)) return modulusOneCnDn(u);
    return std::cos(jacobiAmplitude(u, k));
}

double jacobiDn(double u, double k) {
    if (!(k < 1.0)) return modulusOneCnDn(u);
    const double s = std::sin(jacobiAmplitude(u, k));
    return std::sqrt(1.0 - s * s * k * k);
}
