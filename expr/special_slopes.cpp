// Derivative enclosures of the special functions for the slope runner.
//
// Digamma: Boost.Math's, which rises between its poles, so its values at the ends bound it; they
// are moved out by a part in 1e9 (and 1e-15 near its zeros), far above its errors.
// K and E of the modulus: both are power series in k^2 with coefficients of one sign,
//   K(k) = pi/2 (1 + sum c_n^2 k^2n),  E(k) = pi/2 (1 - sum c_n^2 k^2n / (2n - 1)),
// c_n = (2n - 1)!! / (2n)!!, so K' rises and E' falls on [0, 1): the secants over [a, b] lie
// between the derivatives at the ends. Each end's derivative is bounded twice, by the closed
// forms K' = (E - k'^2 K) / (k k'^2) and E' = (E - K) / k over the value bounds of
// specfun/value_bounds.h (tight, but they cancel near k = 0), and by the series: its first term
// gives K' >= pi k / 4 and E' <= -pi k / 4, and c_n^2 < 1 / (pi n) gives K' < k / (1 - k^2) and
// E' > -atanh(k).
#include <boost/math/policies/policy.hpp>
#include <boost/math/special_functions/digamma.hpp>

#include "expr/slope_rules.h"
#include "specfun/value_bounds.h"

namespace interval_detail {

namespace {

using namespace boost::math::policies;
using Quiet = policy<domain_error<ignore_error>, pole_error<ignore_error>, overflow_error<ignore_error>,
                     underflow_error<ignore_error>, evaluation_error<ignore_error>, rounding_error<ignore_error>>;

constexpr double relativeSlack = 1e-9;
constexpr double absoluteSlack = 1e-15;

double widenedDown(double v) { return std::isfinite(v) ? nextBelow(v - (std::fabs(v) * relativeSlack + absoluteSlack)) : v; }
double widenedUp(double v) { return std::isfinite(v) ? nextAbove(v + (std::fabs(v) * relativeSlack + absoluteSlack)) : v; }

// pi / 4 from below (piValue is within half a unit of pi).
const double quarterPiBelow = nextBelow(nextBelow(piValue) / 4.0);

Range valueAt(ValueBounds b) { return {b.lo, b.hi}; }

// K' and E' at one modulus 0 < k < 1 by the closed forms, over the value bounds.
Range ellipticKDerivative(double k) {
    const Range m{k, k};
    const Range complement = minus({1.0, 1.0}, squareRange(m));  // k'^2
    if (!(complement.lo > 0.0)) return {-inf, inf};
    const Range K = valueAt(ellipticKBounds(k, k)), E = valueAt(ellipticEcBounds(k, k));
    return over(minus(E, times(complement, K)), times(m, complement));
}

Range ellipticEcDerivative(double k) {
    const Range K = valueAt(ellipticKBounds(k, k)), E = valueAt(ellipticEcBounds(k, k));
    return over(minus(E, K), {k, k});
}

}  // namespace

Range digammaRange(double lo, double hi) {
    const double atLo = boost::math::digamma(lo, Quiet()), atHi = boost::math::digamma(hi, Quiet());
    if (std::isnan(atLo) || std::isnan(atHi)) return {-inf, inf};
    return {widenedDown(atLo), widenedUp(atHi)};
}

Range ellipticKSlope(double lo, double hi) {
    Rounding r;
    double least = r.mul_down(lo, quarterPiBelow);
    if (lo > 0.0) least = std::max(least, ellipticKDerivative(lo).lo);
    double most = inf;
    const Range complement = minus({1.0, 1.0}, squareRange({hi, hi}));
    if (complement.lo > 0.0) most = r.div_up(hi, complement.lo);
    if (hi > 0.0) most = std::min(most, ellipticKDerivative(hi).hi);
    return {std::max(0.0, least), most};
}

Range ellipticEcSlope(double lo, double hi) {
    Rounding r;
    double most = -r.mul_down(lo, quarterPiBelow);
    if (lo > 0.0) most = std::min(most, ellipticEcDerivative(lo).hi);
    double least = -inf;
    if (hi < 1.0) {
        least = -up(std::atanh(hi), 4);
        if (hi > 0.0) least = std::max(least, ellipticEcDerivative(hi).lo);
    }
    return {least, std::min(0.0, most)};
}

}  // namespace interval_detail
