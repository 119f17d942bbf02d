// What the slope runner (interval_slopes.cpp) carries beside each value enclosure, the rounded
// arithmetic of slopes, and the slope rules of the operators and built-ins (inside expr/ only).
//
// A slope range S of a step's result u over the box holds every secant (u(q) - u(p)) / (q - p)
// of two points p < q of the x range, for the exact function the steps stand for; the
// one-sided derivatives there are limits of these, so S holds them too. A rule gets its
// operands' value enclosures (which hold the exact values as well as the double runner's) and
// slopes, and composes them by the mean value theorem: g(u(q)) - g(u(p)) = g'(t) (u(q) - u(p))
// for some t between u(p) and u(q), so inside the operand's value range.
// Parts of the text that do not depend on x count with the values the double runner gives
// them, as literal constants do.
#pragma once

#include <cmath>

#include "expr/expression_steps.h"
#include "expr/evaluator_state.h"
#include "expr/interval_enclosure.h"

namespace interval_detail {

enum class SlopeKind : unsigned char {
    Constant,  // the same at every x of the range (k, a number, a comparison decided over the range)
    Known,     // [lo, hi] holds
    Unknown,   // no slope: undefined or jumping somewhere, or a step without a rule
};

struct Slope {
    double lo = 0.0, hi = 0.0;
    SlopeKind kind = SlopeKind::Constant;
    // The slot's value enclosure has ends rounded to nearest, not outward (sqrt's): it holds
    // the double runner's values, the exact ones only within half a unit beyond it.
    bool valueRoundedToNearest = false;
};

inline constexpr double largest = std::numeric_limits<double>::max();

inline Slope constantSlope() { return Slope{0.0, 0.0, SlopeKind::Constant}; }
inline Slope unknownSlope() { return Slope{-inf, inf, SlopeKind::Unknown}; }
inline Slope knownSlope(Range r) {
    // An empty range comes only from products of infinities: nothing is known of it then.
    if (!(r.lo <= r.hi)) return Slope{-inf, inf, SlopeKind::Known};
    return Slope{r.lo, r.hi, SlopeKind::Known};
}
inline Range rangeOf(Slope s) { return {s.lo, s.hi}; }

// An infinite end of a value range that stands alone ([inf, inf]) is an overflow: the exact
// value is finite, at least the largest double. Slopes treat it so.
inline Range finiteBelow(Range r) {
    if (r.lo == inf) r.lo = largest;
    if (r.hi == -inf) r.hi = -largest;
    return r;
}

// The numbers an enclosure holds, the marker among them (it is an ordinary tiny number to the
// operators). Callers have made sure that it holds no NaN.
inline Range numbersOf(const Enclosure& e) {
    Range r{e.lo, e.hi};
    if (e.marker) {
        r.lo = std::min(r.lo, errorMarker);
        r.hi = std::max(r.hi, errorMarker);
    }
    return finiteBelow(r);
}

// Rounded arithmetic on slope ranges, whose infinite ends stand for unbounded finite values:
// 0 times such an end is 0 (multiplyRanges keeps the zero products beside a NaN corner), and
// inf - inf leaves the whole line (addRanges).
inline Range plus(Range a, Range b) {
    bool nan = false;
    return addRanges(a, b, nan);
}
inline Range minus(Range a, Range b) {
    bool nan = false;
    return subtractRanges(a, b, nan);
}
inline Range times(Range a, Range b) {
    bool nan = false;
    const Range r = multiplyRanges(finiteBelow(a), finiteBelow(b), nan);
    return r.lo <= r.hi ? r : Range{-inf, inf};
}
inline Range negative(Range a) { return {-a.hi, -a.lo}; }
// b must not hold 0.
inline Range over(Range a, Range b) {
    bool nan = false;
    const Range r = divideRanges(finiteBelow(a), finiteBelow(b), nan);
    return r.lo <= r.hi ? r : Range{-inf, inf};
}
// 1 / r for r >= 0: unbounded above where r reaches 0.
inline Range reciprocalOfNonnegative(Range r) {
    Rounding rounding;
    const double lo = r.hi == inf ? 0.0 : rounding.div_down(1.0, r.hi);
    const double hi = r.lo > 0.0 ? rounding.div_up(1.0, r.lo) : inf;
    return {lo, hi};
}
// 1 / sqrt(r) for r whose lower end may fall below 0 by rounding (its true values are >= 0).
inline Range reciprocalOfRoot(Range r) { return reciprocalOfNonnegative(sqrtRange({std::max(r.lo, 0.0), std::max(r.hi, 0.0)})); }
inline Range intersect(Range a, Range b) { return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)}; }

// The slope of g(u) from an enclosure `factor` of g' over u's values and u's slope.
inline Slope chain(Range factor, Slope u) {
    if (u.lo == 1.0 && u.hi == 1.0) return knownSlope(finiteBelow(factor));  // of x itself
    return knownSlope(times(factor, rangeOf(u)));
}

// The derivatives of the angle conversions: the double runner multiplies by pi and divides by
// 180 (or the other way round), so the exact functions scale by piValue / 180 or its inverse.
inline Range radiansPerDegree() {
    Rounding r;
    return {r.div_down(piValue, 180.0), r.div_up(piValue, 180.0)};
}
inline Range degreesPerRadian() {
    Rounding r;
    return {r.div_down(180.0, piValue), r.div_up(180.0, piValue)};
}

// How the slope rules see their operands.
struct SlopeOperand {
    const Enclosure& value;
    Slope slope;
};

// The numbers an operand's value enclosure holds, with room for its exact values (a sqrt's
// ends move out by a unit, away from 0).
inline Range valuesOf(const SlopeOperand& operand) {
    Range r = numbersOf(operand.value);
    if (operand.slope.valueRoundedToNearest) {
        if (r.lo > 0.0) r.lo = nextBelow(r.lo);
        if (r.hi > 0.0) r.hi = nextAbove(r.hi);
    }
    return r;
}

// The rule of an operator step (not Negate) and of a built-in; `result` is the step's value
// enclosure. Called only where no operand is Unknown (except the operand "!" drops) and some
// operand is not Constant, and where the result holds neither NaN nor the marker.
Slope operatorSlope(StepCode code, SlopeOperand a, SlopeOperand b, const Enclosure& result, int degrees);
Slope builtinSlope(Builtin function, SlopeOperand v, SlopeOperand b, const Enclosure& result, int degrees);
// The two operators that are built-ins too: "'" (hyp) and the backslash (atwo).
Slope hypotenuseSlope(SlopeOperand a, SlopeOperand b, const Enclosure& result);
Slope arcTangentSlope(SlopeOperand a, SlopeOperand b, int degrees);

// Enclosures of derivatives of special functions, outward: the digamma function over
// [lo, hi] (no pole inside), and of the secants of the complete integrals K and E over
// moduli [lo, hi] within [0, 1) and [0, 1].
Range digammaRange(double lo, double hi);
Range ellipticKSlope(double lo, double hi);
Range ellipticEcSlope(double lo, double hi);

}  // namespace interval_detail
