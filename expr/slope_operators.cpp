// Slope rules of the operators: sums, the product and quotient rules, powers, "!" (the gamma
// function's derivative, Gamma times digamma), "'" and "\" (functions of two operands, by the
// mean value theorem on the segment between two points of the box). "%" truncates its
// operands, so it is constant wherever it does not jump, which the runner sees in its value.
#include <algorithm>

#include "expr/evaluator_state.h"
#include "expr/slope_rules.h"

namespace interval_detail {

namespace {

bool varies(Slope s) { return s.kind != SlopeKind::Constant; }

Slope sumSlope(Slope a, Slope b, bool difference) {
    if (!varies(b)) return a;
    const Slope other = difference ? Slope{-b.hi, -b.lo, b.kind} : b;
    if (!varies(a)) return other;
    return knownSlope(plus(rangeOf(a), rangeOf(other)));
}

// (u v)(q) - (u v)(p) = v(p) (u(q) - u(p)) + u(q) (v(q) - v(p)).
Slope productSlope(SlopeOperand a, SlopeOperand b) {
    Range sum{0.0, 0.0};
    if (varies(a.slope)) sum = times(rangeOf(a.slope), valuesOf(b));
    if (varies(b.slope)) sum = plus(sum, times(valuesOf(a), rangeOf(b.slope)));
    return knownSlope(sum);
}

// (u / v)(q) - (u / v)(p) = ((u(q) - u(p)) - (u / v)(p) (v(q) - v(p))) / v(q).
Slope quotientSlope(SlopeOperand a, SlopeOperand b, const Enclosure& result) {
    const Range divisor = valuesOf(b);
    if (divisor.lo <= 0.0 && 0.0 <= divisor.hi) return unknownSlope();
    Range numerator = varies(a.slope) ? rangeOf(a.slope) : Range{0.0, 0.0};
    if (varies(b.slope)) numerator = minus(numerator, times(numbersOf(result), rangeOf(b.slope)));
    return knownSlope(over(numerator, divisor));
}

bool isWhole(double v) { return std::isfinite(v) && std::trunc(v) == v; }
bool isOdd(double v) { return std::fmod(v, 2.0) != 0.0; }

// pow(t, e) for t >= 0 over [lo, hi] and e within [eLo, eHi] of one sign: monotone in t for
// each e and in e for each t, so its extremes lie at the corners; libm's pow is within an ulp.
Range powerOfNonnegative(double lo, double hi, double eLo, double eHi) {
    lo = lo == 0.0 ? 0.0 : lo;  // -0 as +0: the values are >= 0
    double least = inf, most = -inf;
    for (double t : {lo, hi}) {
        for (double e : {eLo, eHi}) {
            const double p = std::pow(t, e);
            least = std::min(least, p);
            most = std::max(most, p);
            if (eLo == eHi) break;
        }
    }
    return {std::max(0.0, down(least)), up(most)};
}

// u^e over u's values for the exact exponent e: false where no enclosure is given (a negative
// base with an exponent that is not whole, a pole at 0 inside).
bool powerFactor(Range u, double e, Range& out) {
    if (e == 0.0) {
        out = {1.0, 1.0};
        return true;
    }
    if (e == 1.0) {
        out = u;
        return true;
    }
    if (e == 2.0) {
        out = squareRange(u);
        return true;
    }
    if (u.lo >= 0.0) {
        out = powerOfNonnegative(u.lo, u.hi, e, e);
        return true;
    }
    if (!isWhole(e)) return false;
    const Range magnitude = powerOfNonnegative(u.hi <= 0.0 ? -u.hi : 0.0, std::max(-u.lo, u.hi > 0.0 ? u.hi : 0.0), e, e);
    if (u.hi <= 0.0) {
        out = isOdd(e) ? negative(magnitude) : magnitude;
        return true;
    }
    if (e < 0.0) return false;  // the pole at 0
    if (!isOdd(e)) {
        out = {0.0, magnitude.hi};
        return true;
    }
    // Odd: rises through 0.
    out = {-up(std::pow(-u.lo, e)), up(std::pow(u.hi, e))};
    return true;
}

// u^c for a constant exponent c: c u^(c - 1) u'. The exponent c - 1 is exact where it can be;
// otherwise it is the two doubles around it, for positive bases only.
Slope constantPowerSlope(Range u, double c, Slope du) {
    const double e = c - 1.0;
    Range factor;
    if (OutwardRounding::sumError(c, -1.0, e) == 0) {
        if (!powerFactor(u, e, factor)) return unknownSlope();
    } else {
        if (!(u.lo >= 0.0)) return unknownSlope();
        factor = powerOfNonnegative(u.lo, u.hi, nextBelow(e), nextAbove(e));
    }
    return chain(times({c, c}, factor), du);
}

Range logarithmOf(Range u) { return {down(std::log(u.lo)), up(std::log(u.hi))}; }

// u^e: an exponent of 0 gives 1, which is u^0 as well, so for u > 0 the power is smooth in
// both: (u^e)' = u^e (e' ln u + e u' / u).
Slope powerSlope(SlopeOperand a, SlopeOperand b, const Enclosure& result) {
    const Range u = valuesOf(a), e = valuesOf(b);
    if (!varies(b.slope) && e.lo == e.hi) return constantPowerSlope(u, e.lo, a.slope);
    if (!(u.lo > 0.0)) return unknownSlope();
    Range inner{0.0, 0.0};
    if (varies(b.slope)) inner = times(rangeOf(b.slope), logarithmOf(u));
    if (varies(a.slope)) inner = plus(inner, times(e, over(rangeOf(a.slope), u)));
    return knownSlope(times(numbersOf(result), inner));
}

// u! = Gamma(u + 1), whose derivative is u! digamma(u + 1); u lies in [0, 170] here.
Slope factorialSlope(SlopeOperand a, const Enclosure& result) {
    const Range u = valuesOf(a);
    Rounding r;
    const Range psi = digammaRange(r.add_down(u.lo, 1.0), r.add_up(u.hi, 1.0));
    return chain(times(numbersOf(result), psi), a.slope);
}

// The slope of g(u, v) from enclosures of its partial derivatives over the box.
Slope slopeOfTwo(Range du, SlopeOperand a, Range dv, SlopeOperand b) {
    Range sum{0.0, 0.0};
    if (varies(a.slope)) sum = times(du, rangeOf(a.slope));
    if (varies(b.slope)) sum = plus(sum, times(dv, rangeOf(b.slope)));
    return knownSlope(sum);
}

}  // namespace

// sqrt(u^2 + v^2): partial derivatives u / h and v / h, each within [-1, 1]; where h may be 0
// (the kink at the origin) the bound [-1, 1] alone, as h is 1-Lipschitz.
Slope hypotenuseSlope(SlopeOperand a, SlopeOperand b, const Enclosure& result) {
    const Range h = numbersOf(result);
    Range du{-1.0, 1.0}, dv{-1.0, 1.0};
    if (h.lo > 0.0) {
        du = intersect(du, over(valuesOf(a), h));
        dv = intersect(dv, over(valuesOf(b), h));
    }
    return slopeOfTwo(du, a, dv, b);
}

// atan2(u, v): partial derivatives v / (u^2 + v^2) and -u / (u^2 + v^2), away from the cut
// (u = 0, v <= 0) where it jumps; in degrees times 180 / pi.
Slope arcTangentSlope(SlopeOperand a, SlopeOperand b, int degrees) {
    const Range u = valuesOf(a), v = valuesOf(b);
    if (u.lo <= 0.0 && 0.0 <= u.hi && v.lo <= 0.0) return unknownSlope();
    const Range sum = plus(squareRange(u), squareRange(v));
    if (!(sum.lo > 0.0)) return unknownSlope();
    Slope s = slopeOfTwo(over(v, sum), a, negative(over(u, sum)), b);
    if (degrees) s = knownSlope(times(rangeOf(s), degreesPerRadian()));
    return s;
}

Slope operatorSlope(StepCode code, SlopeOperand a, SlopeOperand b, const Enclosure& result, int degrees) {
    switch (code) {
        case StepCode::Add: return sumSlope(a.slope, b.slope, false);
        case StepCode::Subtract: return sumSlope(a.slope, b.slope, true);
        case StepCode::Multiply: return productSlope(a, b);
        case StepCode::Divide: return quotientSlope(a, b, result);
        case StepCode::Power: return powerSlope(a, b, result);
        case StepCode::Factorial: return factorialSlope(a, result);
        case StepCode::Hypotenuse: return hypotenuseSlope(a, b, result);
        case StepCode::ArcTangent: return arcTangentSlope(a, b, degrees);
        default: return unknownSlope();  // "%" where it may jump
    }
}

}  // namespace interval_detail
