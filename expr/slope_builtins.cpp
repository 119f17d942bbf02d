// Slope rules of the built-in functions: each gives an enclosure of g' over the operand's value
// range and multiplies it by the operand's slope (the chain rule on secants). Where g' is itself
// a built-in (sin' = cos, sinh' = cosh, sn' = cn dn, ...), its enclosure is the interval
// runner's own. The angle conversions scale the slope as the double runner scales the value.
// sn, cn, dn, F and E are differentiated in their first argument only: a modulus that moves
// with x leaves the slope unknown.
#include <algorithm>

#include "expr/slope_rules.h"

namespace interval_detail {

namespace {

// The interval runner's enclosure of `function` over the values u (and the second argument b):
// false where it may hold NaN or the marker.
bool enclosureOf(Builtin function, Range u, Range b, int degrees, Range& out) {
    Enclosure e;
    RunFlags flags;
    bool surelyError = false;
    encloseBuiltin(function, Piece{u.lo, u.hi}, Piece{b.lo, b.hi}, degrees, e, flags, surelyError);
    if (e.nan || e.marker || !e.hasValues()) return false;
    out = {e.lo, e.hi};
    return true;
}

constexpr Range one{1.0, 1.0};
constexpr Range radiansOnly{0.0, 0.0};  // no second argument

Slope inDegrees(Slope s, int degrees, Range scale) { return degrees ? knownSlope(times(rangeOf(s), scale)) : s; }

// sin' = cos and cos' = -sin, of the angle in radians.
Slope trigonometricSlope(bool sine, Range u, Slope du, int degrees) {
    Range other;
    if (!enclosureOf(sine ? Builtin::Cos : Builtin::Sin, u, radiansOnly, degrees, other)) return unknownSlope();
    return inDegrees(chain(sine ? other : negative(other), du), degrees, radiansPerDegree());
}

// 1 / sqrt(1 - u^2) for asin (acos is its negative); |u| <= 1 here.
Range inverseSineFactor(Range u) { return reciprocalOfRoot(minus(one, squareRange(u))); }

// log10(u) = ln(u) / ln(10): 1 / (u ln 10).
Range logTenFactor(Range u) {
    constexpr double log10e = 0.4342944819032518;  // 1 / ln(10), within half a unit
    return times(over(one, u), {nextBelow(log10e), nextAbove(log10e)});
}

Slope absoluteSlope(Range u, Slope du) {
    if (u.lo >= 0.0) return du;
    if (u.hi <= 0.0) return Slope{-du.hi, -du.lo, du.kind};
    // Through 0: |u(q)| - |u(p)| = s (u(q) - u(p)) with s in [-1, 1].
    const double reach = std::max(-du.lo, du.hi);
    return knownSlope({-reach, reach});
}

bool holdsGammaPole(Range u) { return u.lo <= 0.0 && std::ceil(u.lo) <= std::min(u.hi, 0.0); }

bool isModulusRange(Range k) { return k.lo >= 0.0 && k.hi <= 1.0; }

// sn' = cn dn, cn' = -sn dn, dn' = -k^2 sn cn (in u, at a modulus that stays).
Slope jacobiSlope(Builtin function, Range u, Range k, Slope du) {
    Range sn{}, cn{}, dn{};
    const bool needSn = function != Builtin::Sn, needCn = function != Builtin::Cn, needDn = function != Builtin::Dn;
    if ((needSn && !enclosureOf(Builtin::Sn, u, k, 0, sn)) || (needCn && !enclosureOf(Builtin::Cn, u, k, 0, cn)) ||
        (needDn && !enclosureOf(Builtin::Dn, u, k, 0, dn)))
        return unknownSlope();
    switch (function) {
        case Builtin::Sn: return chain(times(cn, dn), du);
        case Builtin::Cn: return chain(negative(times(sn, dn)), du);
        default: return chain(negative(times(squareRange(k), times(sn, cn))), du);
    }
}

// d/dphi F = 1 / sqrt(1 - k^2 sin^2 phi), d/dphi E = sqrt(1 - k^2 sin^2 phi). At k = 1 the
// routines give the closed forms atanh(sin phi) and sin phi, with the derivatives 1 / cos phi
// (unbounded at its poles) and cos phi.
Slope incompleteEllipticSlope(bool first, Range phi, Range k, Slope dphi) {
    if (k.hi >= 1.0) {
        Range cosine;
        if (k.lo < 1.0 || !enclosureOf(Builtin::Cos, phi, radiansOnly, 0, cosine)) return unknownSlope();
        if (!first) return chain(cosine, dphi);
        if (cosine.lo <= 0.0 && 0.0 <= cosine.hi) return unknownSlope();
        return chain(over(one, cosine), dphi);
    }
    Range sine;
    if (!enclosureOf(Builtin::Sin, phi, radiansOnly, 0, sine)) return unknownSlope();
    const Range w = minus(one, times(squareRange(k), squareRange(sine)));  // > 0, as k < 1
    return chain(first ? reciprocalOfRoot(w) : sqrtRange({std::max(w.lo, 0.0), std::max(w.hi, 0.0)}), dphi);
}

}  // namespace

Slope builtinSlope(Builtin function, SlopeOperand v, SlopeOperand b, const Enclosure& result, int degrees) {
    const Range u = valuesOf(v);
    const Slope du = v.slope;
    const bool twoArguments = takesSecondArgument(function);
    // Only hyp and atwo are differentiated in their second argument (the comparisons are
    // constant wherever they do not jump, which the runner sees in their values).
    if (twoArguments && b.slope.kind != SlopeKind::Constant && function != Builtin::Hyp && function != Builtin::Atwo)
        return unknownSlope();
    if (du.kind == SlopeKind::Constant && function != Builtin::Hyp && function != Builtin::Atwo) return constantSlope();
    switch (function) {
        case Builtin::Sin: return trigonometricSlope(true, u, du, degrees);
        case Builtin::Cos: return trigonometricSlope(false, u, du, degrees);
        case Builtin::Tan:  // 1 + tan^2
            return inDegrees(chain(plus(one, squareRange(numbersOf(result))), du), degrees, radiansPerDegree());
        case Builtin::Asin: return inDegrees(chain(inverseSineFactor(u), du), degrees, degreesPerRadian());
        case Builtin::Acos: return inDegrees(chain(negative(inverseSineFactor(u)), du), degrees, degreesPerRadian());
        case Builtin::Atan:
            return inDegrees(chain(reciprocalOfNonnegative(plus(one, squareRange(u))), du), degrees, degreesPerRadian());
        case Builtin::Atwo: return arcTangentSlope(v, b, degrees);
        case Builtin::Ln: case Builtin::Log:
            if (!(u.lo > 0.0)) return unknownSlope();
            return chain(function == Builtin::Ln ? over(one, u) : logTenFactor(u), du);
        case Builtin::Sqrt: return chain(times({0.5, 0.5}, reciprocalOfRoot(u)), du);
        case Builtin::Exp: return chain(numbersOf(result), du);
        case Builtin::Abs: return absoluteSlope(u, du);
        case Builtin::Hyp: return hypotenuseSlope(v, b, result);
        case Builtin::Sinh: case Builtin::Cosh: {
            Range other;
            if (!enclosureOf(function == Builtin::Sinh ? Builtin::Cosh : Builtin::Sinh, u, radiansOnly, 0, other))
                return unknownSlope();
            return chain(other, du);
        }
        case Builtin::Isinh: return chain(reciprocalOfRoot(plus(squareRange(u), one)), du);
        case Builtin::Icosh: return chain(reciprocalOfRoot(minus(squareRange(u), one)), du);
        case Builtin::Gamma:  // Gamma' = Gamma digamma
            if (holdsGammaPole(u)) return unknownSlope();
            return chain(times(numbersOf(result), digammaRange(u.lo, u.hi)), du);
        case Builtin::Sn: case Builtin::Cn: case Builtin::Dn: {
            const Range k = valuesOf(b);
            if (!isModulusRange(k)) return unknownSlope();
            return jacobiSlope(function, u, k, du);
        }
        case Builtin::EllipticF: case Builtin::EllipticE: {
            const Range k = valuesOf(b);
            if (!isModulusRange(k)) return unknownSlope();
            return incompleteEllipticSlope(function == Builtin::EllipticF, u, k, du);
        }
        case Builtin::EllipticK:
            if (!(u.lo >= 0.0 && u.hi < 1.0)) return unknownSlope();
            return chain(ellipticKSlope(u.lo, u.hi), du);
        case Builtin::EllipticEc:
            if (!isModulusRange(u)) return unknownSlope();
            return chain(ellipticEcSlope(u.lo, u.hi), du);
        case Builtin::None: return du;
        default: return unknownSlope();  // a comparison that may jump
    }
}

}  // namespace interval_detail
