// Bounds of the special functions over ranges.
//
// Method: where the true function is monotone over the range (gamma on either side of its
// minimum at 1.4616..., K rising and E(k) falling in k, F and E(φ, k) rising in φ and moving one
// way in k on each side of φ = 0), the routine's values at the range's ends are the bounds. On
// a unit interval between two poles below 0, |Γ| rises to both poles, so the ends give the far
// bound; the near one comes from Γ(x) = Γ(x + m) / (x (x + 1) … (x + m − 1)) in outward-rounded
// arithmetic. At k = 1 F and E switch to the closed forms the routines use there. sn and cn
// have the period 4K and dn 2K; between their turning points (sn at ±K, cn at 0 and 2K, dn at 0
// and K) they are monotone, so the ends bound them, and a turning point inside gives its value
// (±1, or k' for dn). At k = 1 sn is tanh, rising, and cn = dn = sech, highest at 0.
// Accuracy: the bounds are moved outward by a part in 1e9, far above the routines' errors
// (gamma's approximation is within 4.4e-13, the Landen routines within a few units of 1e-15),
// so they hold the computed values, not only the true ones.
// Checked: against the routines at many points of random ranges (the interval fuzzer).
#include "specfun/value_bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "specfun/elliptic_constants.h"
#include "specfun/elliptic_e.h"
#include "specfun/elliptic_ec.h"
#include "specfun/elliptic_f.h"
#include "specfun/elliptic_k.h"
#include "specfun/gamma_function.h"
#include "specfun/jacobi.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double slack = 1e-9;
constexpr double gammaLeastAt = 1.4616321449683623;
constexpr double gammaLeast = 0.88560319441088870;

// Among subnormal values the routines' errors are no longer relative: below 1e-300 the bounds
// move out by that much.
constexpr double absoluteSlack = 1e-300;

double outDown(double v) {
    if (!std::isfinite(v)) return v;
    return std::nextafter(v - (std::fabs(v) * slack + absoluteSlack), -inf);
}
double outUp(double v) {
    if (!std::isfinite(v)) return v;
    return std::nextafter(v + (std::fabs(v) * slack + absoluteSlack), inf);
}

ValueBounds outward(double lo, double hi) { return {outDown(lo), outUp(hi)}; }

struct Range {
    double lo, hi;
};

// Outward-rounded (by one unit, enough for one operation) product of two ranges of one sign each.
Range times(Range a, Range b) {
    const double c[] = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
    return {std::nextafter(*std::min_element(c, c + 4), -inf), std::nextafter(*std::max_element(c, c + 4), inf)};
}

}  // namespace

ValueBounds gammaFunctionBounds(double lo, double hi) {
    if (std::isnan(lo) || std::isnan(hi) || lo == -inf) return {-inf, inf, true};
    if (lo > 200.0) return {inf, inf};
    if (hi < -200.0) return {-0.0, 0.0};  // zeros of either sign
    const double atLo = gammaFunction(lo), atHi = gammaFunction(hi);
    if (lo > 0.0) {
        if (lo >= gammaLeastAt) return outward(atLo, atHi);
        if (hi <= gammaLeastAt) return outward(atHi, atLo);
        return outward(gammaLeast, std::max(atLo, atHi));
    }
    // Between the poles n - 1 and n (n <= 0): shift into (1, 2) by m = 2 - n.
    const double n = std::ceil(hi);
    const int m = static_cast<int>(2.0 - n);
    const Range shifted{std::max(1.0, std::nextafter(lo + m, -inf)), std::min(2.0, std::nextafter(hi + m, inf))};
    const double gLo = gammaFunction(shifted.lo), gHi = gammaFunction(shifted.hi);
    const Range top{(shifted.lo <= gammaLeastAt && gammaLeastAt <= shifted.hi) ? gammaLeast : std::min(gLo, gHi),
                    std::max(gLo, gHi)};
    Range product{1.0, 1.0};
    for (int j = 0; j < m; ++j) {
        product = times(product, {std::nextafter(lo + j, -inf), std::nextafter(hi + j, inf)});
    }
    // The quotient's end nearest 0: the least numerator over the largest divisor.
    const double nearest = std::fabs(top.lo) / std::max(std::fabs(product.lo), std::fabs(product.hi));
    if (product.hi < 0.0) {  // Γ < 0 here
        return outward(std::min(atLo, atHi), std::max(-std::nextafter(nearest, 0.0), std::max(atLo, atHi)));
    }
    return outward(std::min(std::nextafter(nearest, 0.0), std::min(atLo, atHi)), std::max(atLo, atHi));
}

namespace {

// Beyond this the routines' reduction of the amplitude is not followed: any value, or NaN.
constexpr double largestAmplitude = 1e15;

bool withinQuarter(double phiLo, double phiHi) { return phiLo > -ellipticHalfPi && phiHi < ellipticHalfPi; }

// F or E over a box of amplitudes of one sign and moduli below 1: the true functions rise in φ,
// and in k F moves away from 0 and E towards it; the corners give the bounds.
void cornerBounds(bool first, double phiLo, double phiHi, double kLo, double kHi, double& lo, double& hi) {
    auto f = [first](double phi, double k) { return first ? ellipticF(phi, k) : ellipticE(phi, k); };
    const bool awayInK = first == (phiLo >= 0.0);  // the modulus that makes the value largest
    lo = std::min(lo, f(phiLo, awayInK ? kLo : kHi));
    hi = std::max(hi, f(phiHi, awayInK ? kHi : kLo));
}

ValueBounds incompleteBounds(bool first, double phiLo, double phiHi, double kLo, double kHi) {
    if (!(std::fabs(phiLo) <= largestAmplitude && std::fabs(phiHi) <= largestAmplitude)) return {-inf, inf, true};
    double lo = inf, hi = -inf;
    bool anyValue = false;
    const double below1 = std::min(kHi, std::nextafter(1.0, 0.0));
    if (kLo < 1.0) {
        if (phiLo < 0.0) cornerBounds(first, phiLo, std::min(phiHi, 0.0), kLo, below1, lo, hi);
        if (phiHi >= 0.0) cornerBounds(first, std::max(phiLo, 0.0), phiHi, kLo, below1, lo, hi);
        anyValue = true;
    }
    ValueBounds bounds = anyValue ? outward(lo, hi) : ValueBounds{inf, -inf};
    if (kHi >= 1.0) {
        // At k = 1: F's closed form rises within the quarter periods around 0 and is unbounded
        // beyond them; E gives sin φ.
        double l, h;
        if (withinQuarter(phiLo, phiHi)) {
            l = first ? ellipticF(phiLo, 1.0) : std::sin(phiLo);
            h = first ? ellipticF(phiHi, 1.0) : std::sin(phiHi);
            l = outDown(l);
            h = outUp(h);
        } else {
            l = first ? -inf : -1.0;
            h = first ? inf : 1.0;
        }
        bounds.lo = std::min(bounds.lo, l);
        bounds.hi = std::max(bounds.hi, h);
    }
    return bounds;
}

}  // namespace

ValueBounds ellipticFBounds(double phiLo, double phiHi, double kLo, double kHi) {
    return incompleteBounds(true, phiLo, phiHi, kLo, kHi);
}

ValueBounds ellipticEBounds(double phiLo, double phiHi, double kLo, double kHi) {
    return incompleteBounds(false, phiLo, phiHi, kLo, kHi);
}

ValueBounds ellipticKBounds(double kLo, double kHi) { return outward(ellipticK(kLo), ellipticK(kHi)); }

ValueBounds ellipticEcBounds(double kLo, double kHi) { return outward(ellipticEc(kHi), ellipticEc(kLo)); }

namespace {

// Beyond this the position within the period is not known well enough: the whole range.
constexpr double largestJacobiArgument = 1e6;

// Whether some whole n may put offset + n * period inside [lo, hi] (an uncertain case counts).
bool mayHoldTurn(double lo, double hi, double offset, double period) {
    const double tLo = (lo - offset) / period, tHi = (hi - offset) / period;
    const double margin = 1e-9 + 1e-13 * (std::fabs(tLo) + std::fabs(tHi));
    return std::floor(tHi + margin) >= std::ceil(tLo - margin);
}

}  // namespace

ValueBounds jacobiBounds(JacobiFunction function, double uLo, double uHi, double k) {
    const double complement = std::sqrt(std::max(0.0, 1.0 - k * k));
    const double leastDn = std::max(0.0, complement * (1.0 - 1e-12) - 1e-300);
    const ValueBounds whole = function == JacobiFunction::Dn ? ValueBounds{leastDn, 1.0} : ValueBounds{-1.0, 1.0};
    const double reach = std::max(std::fabs(uLo), std::fabs(uHi));
    if (!(reach <= largestJacobiArgument)) return whole;
    auto f = [&](double u) {
        return function == JacobiFunction::Sn ? jacobiSn(u, k) : function == JacobiFunction::Cn ? jacobiCn(u, k) : jacobiDn(u, k);
    };
    const double atLo = f(uLo), atHi = f(uHi);
    const double margin = 1e-12 * (1.0 + reach);  // the amplitude's error grows with the argument
    double lo = std::min(atLo, atHi) - margin, hi = std::max(atLo, atHi) + margin;
    if (!(k < 1.0)) {
        if (function != JacobiFunction::Sn && uLo <= 0.0 && 0.0 <= uHi) hi = 1.0;
    } else {
        const double quarter = ellipticK(k);
        switch (function) {
            case JacobiFunction::Sn:
                if (mayHoldTurn(uLo, uHi, quarter, 4.0 * quarter)) hi = 1.0;
                if (mayHoldTurn(uLo, uHi, -quarter, 4.0 * quarter)) lo = -1.0;
                break;
            case JacobiFunction::Cn:
                if (mayHoldTurn(uLo, uHi, 0.0, 4.0 * quarter)) hi = 1.0;
                if (mayHoldTurn(uLo, uHi, 2.0 * quarter, 4.0 * quarter)) lo = -1.0;
                break;
            case JacobiFunction::Dn:
                if (mayHoldTurn(uLo, uHi, 0.0, 2.0 * quarter)) hi = 1.0;
                if (mayHoldTurn(uLo, uHi, quarter, 2.0 * quarter)) lo = leastDn;
                break;
        }
    }
    return {std::max(lo, whole.lo), std::min(hi, whole.hi)};
}
