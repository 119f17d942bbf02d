// Enclosures of the built-in functions over ranges: monotone pieces for the elementary ones,
// the period for the trigonometric ones, the formula itself in rounded arithmetic where the
// double routine cancels (sinh, isinh), and a bound that holds for the special functions.
// Each piece's end values come from the same libm calls the double runner makes, moved outward
// by two units in the last place, so the enclosure holds the computed values, not only the
// true ones.
#include <algorithm>

#include "expr/builtins.h"
#include "expr/domain_messages.h"
#include "expr/evaluator_state.h"
#include "expr/interval_enclosure.h"
#include "specfun/specfun.h"
#include "specfun/value_bounds.h"

namespace interval_detail {

namespace {

constexpr double smallestPositive = std::numeric_limits<double>::denorm_min();
constexpr double twoPi = 6.283185307179586;

Range toRadians(Range v, int degrees) {
    if (!degrees) return v;
    Rounding r;  // v * pi / 180, as the double runner rounds it
    return {r.div_down(r.mul_down(v.lo, piValue), 180.0), r.div_up(r.mul_up(v.hi, piValue), 180.0)};
}

Range fromRadians(Range v, int degrees) {
    if (!degrees) return v;
    Rounding r;  // v * 180 / pi
    return {r.div_down(r.mul_down(v.lo, 180.0), piValue), r.div_up(r.mul_up(v.hi, 180.0), piValue)};
}

void addRadiansResult(Range v, int degrees, Enclosure& out) {
    const Range r = fromRadians(v, degrees);
    out.addRange(r.lo, r.hi);
}

// True when some whole n may have offset + n * period inside r (an uncertain case counts).
bool mayHoldCritical(Range r, double offset, double period) {
    const double tLo = (r.lo - offset) / period, tHi = (r.hi - offset) / period;
    const double slack = 1e-14 * (std::fabs(tLo) + std::fabs(tHi) + 1.0);
    return std::floor(tHi + slack) >= std::ceil(tLo - slack);
}

// Beyond this the position within the period is not known well enough: the whole range of
// values is given.
constexpr double largestReducedArgument = 1e9;

void encloseSineOrCosine(Range r, bool cosine, Enclosure& out) {
    if (std::isinf(r.lo) || std::isinf(r.hi)) {
        out.addNaN();  // sin and cos of an infinity
        if (r.lo < r.hi) out.addRange(-1.0, 1.0);
        return;
    }
    if (r.hi - r.lo >= twoPi || std::max(std::fabs(r.lo), std::fabs(r.hi)) > largestReducedArgument) {
        out.addRange(-1.0, 1.0);
        return;
    }
    const double peak = cosine ? 0.0 : piValue / 2.0;
    const double atLo = cosine ? std::cos(r.lo) : std::sin(r.lo);
    const double atHi = cosine ? std::cos(r.hi) : std::sin(r.hi);
    const double hi = mayHoldCritical(r, peak, twoPi) ? 1.0 : std::min(1.0, up(std::max(atLo, atHi)));
    const double lo = mayHoldCritical(r, peak + piValue, twoPi) ? -1.0 : std::max(-1.0, down(std::min(atLo, atHi)));
    out.addRange(lo, hi);
}

void encloseTangent(Range r, Enclosure& out, RunFlags& flags) {
    if (std::isinf(r.lo) || std::isinf(r.hi)) {
        out.addNaN();
        if (r.lo < r.hi) out.addRange(-inf, inf);
        flags.jump = true;
        return;
    }
    if (r.hi - r.lo >= piValue || std::max(std::fabs(r.lo), std::fabs(r.hi)) > largestReducedArgument ||
        mayHoldCritical(r, piValue / 2.0, piValue)) {
        out.addRange(-inf, inf);  // a pole
        flags.jump = true;
        return;
    }
    out.addRange(down(std::tan(r.lo)), up(std::tan(r.hi)));
}

Range expRange(Range v) { return {std::max(0.0, down(std::exp(v.lo))), up(std::exp(v.hi))}; }

// log(sqrt(v*v + 1) + v) as the double runner computes it. For v >= 0 every operation rises
// with v, so the formula in rounded arithmetic holds it. For v < 0 the sum cancels: its computed
// value stays within a few units of sqrt(v*v + 1)'s last place of the true 1 / (sqrt(v*v + 1) - v),
// which rises with v, and it is never below 0 (sqrt(v*v) is |v| in rounded arithmetic).
void encloseInverseSinh(Range v, Enclosure& out, RunFlags& flags) {
    // About here v * v overflows: below the band it surely does not, above it surely does.
    constexpr double squareMayOverflow = 1.3407807929942596e154 * (1.0 - 1e-15);
    constexpr double squareMayNotOverflow = 1.3407807929942596e154 * (1.0 + 1e-15);
    bool nan = false;
    if (v.hi >= 0.0) {
        const Range a{std::max(v.lo, 0.0), v.hi};
        const Range s = sqrtRange(addRanges(squareRange(a), {1.0, 1.0}, nan));
        const Range sum = addRanges(s, a, nan);
        out.addRange(down(std::log(sum.lo)), up(std::log(sum.hi)));
    }
    if (v.lo < 0.0) {
        if (v.lo == -inf) out.addNaN();  // inf + -inf
        if (v.lo < -squareMayOverflow) {
            out.addRange(inf, inf);  // the square is infinite, and so the sum
            if (v.hi > -squareMayNotOverflow) flags.jump = true;
        }
        const double a = std::max(v.lo, -squareMayNotOverflow), b = std::min(v.hi, 0.0);
        if (a <= b) {
            Rounding r;
            const Range s = sqrtRange(addRanges(squareRange({a, b}), {1.0, 1.0}, nan));  // s.hi at a
            const double slack = r.mul_up(s.hi, 1e-15);
            const double lowest = r.sub_down(r.div_down(1.0, r.add_up(s.hi, -a)), slack);
            const double squarePlusOne = r.add_down(r.mul_down(b, b), 1.0);  // at b, from below
            const double highest = r.add_up(r.div_up(1.0, r.add_down(sqrtRange({squarePlusOne, squarePlusOne}).lo, -b)), slack);
            if (lowest > 0.0) {
                out.addRange(down(std::log(lowest)), up(std::log(highest)));
            } else {
                out.addRange(-inf, up(std::log(highest)));
                flags.jump = true;  // the sum may cancel to 0 and its log to -inf
            }
        }
    }
    if (nan) out.addNaN();
}

void addBounds(const ValueBounds& bounds, Enclosure& out) {
    out.addRange(bounds.lo, bounds.hi);
    if (bounds.mayBeNaN) out.addNaN();
}

// The domain check of a built-in over a range: the part inside, and the error where it is not.
struct DomainPart {
    double lo, hi;
    bool empty() const { return !(lo <= hi); }
};

DomainPart checkDomain(Range v, double lo, double hi, bool openLo, bool openHi, double errorValue,
                       Enclosure& out, RunFlags& flags, bool& surelyError) {
    DomainPart part{std::max(v.lo, lo), std::min(v.hi, hi)};
    if (openLo && part.lo <= lo) part.lo = std::nextafter(lo, inf);
    if (openHi && part.hi >= hi) part.hi = std::nextafter(hi, -inf);
    const bool outside = v.lo < part.lo || v.hi > part.hi;
    if (outside) {
        flags.mayError = true;
        out.addValue(errorValue);
        if (part.empty()) {
            surelyError = true;
        } else {
            flags.jump = true;
        }
    }
    return part;
}

void encloseComparison(Builtin function, Piece v, Piece b, Enclosure& out, RunFlags& flags) {
    if (v.isNaN() || b.isNaN()) {
        out.addValue(0.0);  // every comparison with NaN is false
        return;
    }
    bool surelyTrue = false, surelyFalse = false;
    switch (function) {
        case Builtin::Lt: surelyTrue = v.hi < b.lo; surelyFalse = v.lo >= b.hi; break;
        case Builtin::Lte: surelyTrue = v.hi <= b.lo; surelyFalse = v.lo > b.hi; break;
        case Builtin::Gt: surelyTrue = v.lo > b.hi; surelyFalse = v.hi <= b.lo; break;
        case Builtin::Gte: surelyTrue = v.lo >= b.hi; surelyFalse = v.hi < b.lo; break;
        default: surelyFalse = v.hi < b.lo || v.lo > b.hi; break;  // eq
    }
    if (!surelyFalse) out.addValue(1.0);
    if (!surelyTrue) out.addValue(0.0);
    if (!surelyTrue && !surelyFalse) flags.jump = true;
}

}  // namespace

double builtinAtPoint(Builtin function, double v, double b, int degrees, bool& error) {
    const EvaluatorVariables ownValues = evaluatorVariables;
    const int ownFlag = errorReported;
    evaluatorVariables.degrees = degrees;
    errorReported = 0;
    double value;
    {
        const SilentDomainErrors silent;
        value = builtinValue(function, v, b);
    }
    error = errorReported != 0;
    errorReported = ownFlag;
    evaluatorVariables = ownValues;
    return value;
}

void encloseArcTangent(Piece y, Piece x, int degrees, Enclosure& out, RunFlags& flags) {
    if (y.isNaN() || x.isNaN()) {
        out.addNaN();
        return;
    }
    if (y.contains(0.0) && x.lo <= 0.0) {
        // The branch cut (and, for a -0 or a range through 0, both of its sides) or the origin.
        addRadiansResult({-piValue, piValue}, degrees, out);
        flags.jump = true;
        return;
    }
    // Away from the cut and the origin the angle moves monotonically along every edge of the box.
    double least = inf, most = -inf;
    for (double a : {y.lo, y.hi}) {
        for (double c : {x.lo, x.hi}) {
            const double angle = std::atan2(a, c);
            least = std::min(least, angle);
            most = std::max(most, angle);
        }
    }
    addRadiansResult({std::max(-piValue, down(least)), std::min(piValue, up(most))}, degrees, out);
}

void encloseBuiltin(Builtin function, Piece v, Piece b, int degrees, Enclosure& out, RunFlags& flags,
                    bool& surelyError) {
    const Range range{v.lo, v.hi};
    const Range second{b.lo, b.hi};
    switch (function) {
        case Builtin::Sin: encloseSineOrCosine(toRadians(range, degrees), false, out); return;
        case Builtin::Cos: encloseSineOrCosine(toRadians(range, degrees), true, out); return;
        case Builtin::Tan: encloseTangent(toRadians(range, degrees), out, flags); return;
        case Builtin::Asin: case Builtin::Acos: {
            const DomainPart d = checkDomain(range, -1.0, 1.0, false, false, errorMarker, out, flags, surelyError);
            if (d.empty()) return;
            if (function == Builtin::Asin) {
                addRadiansResult({down(std::asin(d.lo)), up(std::asin(d.hi))}, degrees, out);
            } else {
                addRadiansResult({std::max(0.0, down(std::acos(d.hi))), up(std::acos(d.lo))}, degrees, out);
            }
            return;
        }
        case Builtin::Atan: addRadiansResult({down(std::atan(v.lo)), up(std::atan(v.hi))}, degrees, out); return;
        case Builtin::Atwo: encloseArcTangent(v, b, degrees, out, flags); return;
        case Builtin::Ln: case Builtin::Log: {
            const DomainPart d = checkDomain(range, 0.0, inf, true, false, errorMarker, out, flags, surelyError);
            if (d.empty()) return;
            const bool natural = function == Builtin::Ln;
            const double lo = natural ? std::log(d.lo) : std::log10(d.lo);
            const double hi = natural ? std::log(d.hi) : std::log10(d.hi);
            out.addRange(down(lo), up(hi));
            return;
        }
        case Builtin::Sqrt: {
            const DomainPart d = checkDomain(range, 0.0, inf, false, false, errorMarker, out, flags, surelyError);
            if (d.empty()) return;
            // Correctly rounded; sqrt(-0) is -0, which a range reaching 0 may hold.
            out.addRange(d.lo == 0.0 ? -0.0 : std::sqrt(d.lo), std::sqrt(d.hi));
            return;
        }
        case Builtin::Exp: {
            const Range e = expRange(range);
            out.addRange(e.lo, e.hi);
            return;
        }
        case Builtin::Abs:
            if (v.contains(0.0)) {
                out.addRange(-0.0, std::max(-v.lo, v.hi));  // abs(-0) is -0: v < 0 is false
            } else {
                out.addRange(std::min(std::fabs(v.lo), std::fabs(v.hi)), std::max(std::fabs(v.lo), std::fabs(v.hi)));
            }
            return;
        case Builtin::Hyp: encloseHypotenuse(v, b, out); return;
        case Builtin::Sinh: {
            // (exp(v) - exp(-v)) / 2: both terms move the difference the same way, so the
            // rounded formula is tight.
            // exp(v) and exp(-v) are never both infinite, so the difference is never inf - inf.
            bool nan = false;
            const Range d = subtractRanges(expRange(range), expRange({-range.hi, -range.lo}), nan);
            const Range h = multiplyRanges(d, {0.5, 0.5}, nan);
            out.addRange(h.lo, h.hi);
            return;
        }
        case Builtin::Cosh: {
            // Falls to 1 at 0 and rises both ways; the routine's value is within two units of the
            // true one, so the ends move out by four.
            auto cosh = [](double t) { return (std::exp(t) + std::exp(-t)) * 0.5; };
            const double atLo = cosh(range.lo), atHi = cosh(range.hi);
            const double least = v.contains(0.0) ? 1.0 : std::min(atLo, atHi);
            out.addRange(down(least, 4), up(std::max(atLo, atHi), 4));
            return;
        }
        case Builtin::Isinh: encloseInverseSinh(range, out, flags); return;
        case Builtin::Icosh: {
            const DomainPart d = checkDomain(range, 1.0, inf, false, false, errorMarker, out, flags, surelyError);
            if (d.empty()) return;
            bool nan = false;
            const Range w = subtractRanges(squareRange({d.lo, d.hi}), {1.0, 1.0}, nan);
            encloseInverseSinh(sqrtRange({std::max(w.lo, 0.0), std::max(w.hi, 0.0)}), out, flags);
            return;
        }
        case Builtin::Gamma:
            if (v.lo <= 0.0 && std::ceil(v.lo) <= std::min(v.hi, 0.0)) {
                // A pole (where the argument itself comes out) inside the range.
                out.addRange(-inf, inf);
                if (v.lo == -inf) out.addNaN();
                flags.jump = true;
            } else {
                addBounds(gammaFunctionBounds(v.lo, v.hi), out);
            }
            return;
        case Builtin::Sn: case Builtin::Cn: case Builtin::Dn: {
            if (b.isNaN()) {  // no modulus: the domain error at every point
                flags.mayError = true;
                surelyError = true;
                out.addValue(0.0);
                return;
            }
            const DomainPart d = checkDomain(second, 0.0, 1.0, false, false, 0.0, out, flags, surelyError);
            if (d.empty()) return;
            // The routines scale the argument by up to 2^8 before their sine: beyond that an
            // infinity, and NaN.
            if (v.isNaN() || !(std::fabs(v.lo) <= 1e305 && std::fabs(v.hi) <= 1e305)) out.addNaN();
            if (v.isNaN()) return;
            const JacobiFunction which = function == Builtin::Sn   ? JacobiFunction::Sn
                                         : function == Builtin::Cn ? JacobiFunction::Cn
                                                                   : JacobiFunction::Dn;
            if (d.lo == d.hi) {
                addBounds(jacobiBounds(which, v.lo, v.hi, d.lo), out);
            } else if (which == JacobiFunction::Dn) {
                // sqrt(1 - k^2 sn^2) stays at or above the complementary modulus of the largest k.
                addBounds(jacobiBounds(which, -inf, inf, d.hi), out);
            } else {
                out.addRange(-1.0, 1.0);
            }
            return;
        }
        case Builtin::EllipticF: case Builtin::EllipticE: {
            if (b.isNaN()) {  // no modulus: the domain error at every point
                flags.mayError = true;
                surelyError = true;
                out.addValue(0.0);
                return;
            }
            const DomainPart d = checkDomain(second, 0.0, 1.0, false, false, 0.0, out, flags, surelyError);
            if (d.empty()) return;
            if (v.isNaN()) {
                out.addRange(-inf, inf);
                out.addNaN();
                return;
            }
            const bool first = function == Builtin::EllipticF;
            addBounds(first ? ellipticFBounds(v.lo, v.hi, d.lo, d.hi) : ellipticEBounds(v.lo, v.hi, d.lo, d.hi), out);
            if (d.hi >= 1.0 && d.lo < 1.0) flags.jump = true;  // the closed forms at k = 1
            return;
        }
        case Builtin::EllipticK: {
            const DomainPart d = checkDomain(range, 0.0, 1.0, false, true, 0.0, out, flags, surelyError);
            if (!d.empty()) addBounds(ellipticKBounds(d.lo, d.hi), out);
            return;
        }
        case Builtin::EllipticEc: {
            const DomainPart d = checkDomain(range, 0.0, 1.0, false, false, 0.0, out, flags, surelyError);
            if (!d.empty()) addBounds(ellipticEcBounds(d.lo, d.hi), out);
            return;
        }
        case Builtin::Lt: case Builtin::Lte: case Builtin::Gt: case Builtin::Gte: case Builtin::Eq:
            encloseComparison(function, v, b, out, flags);
            return;
        case Builtin::None: break;
    }
    out.addRange(v.lo, v.hi);
}

}  // namespace interval_detail
