// Enclosures of the operators whose result depends on the values met: "/" by zero, "%" with its
// truncation, "^" with its zero exponent and negative bases, "!" with its range, and "'".
#include <algorithm>
#include <bit>
#include <cstdint>

#include "expr/interval_enclosure.h"
#include "expr/step_operators.h"

namespace interval_detail {

namespace {

constexpr double smallestPositive = std::numeric_limits<double>::denorm_min();
constexpr double int32Low = -2147483648.0;
constexpr double int32High = 2147483647.0;

bool isOddWhole(double v) { return std::isfinite(v) && std::fabs(std::fmod(v, 2.0)) == 1.0; }
bool isWhole(double v) { return std::isfinite(v) && std::trunc(v) == v; }

// pow over a box where the base is >= 0 and the exponent keeps one sign. Split at base 1, each
// part is monotone in both arguments, so the extremes lie at its corners.
// pow at an end of a range of bases. Neighbouring pixel columns share their boundary, so the
// next run usually meets a base the last one met (on either side of 0): the last two results
// are kept (one runner at a time, as for its stack).
double powerAtEnd(double base, double exponent) {
    struct Kept {
        std::uint64_t base = ~std::uint64_t{0}, exponent = ~std::uint64_t{0};
        double result = std::numeric_limits<double>::quiet_NaN();  // pow of the NaNs above
    };
    static Kept kept[2];
    static int older = 0;
    const auto b = std::bit_cast<std::uint64_t>(base), e = std::bit_cast<std::uint64_t>(exponent);
    for (const Kept& k : kept)
        if (k.base == b && k.exponent == e) return k.result;
    Kept& slot = kept[older];
    older = 1 - older;
    slot = Kept{b, e, std::pow(base, exponent)};
    return slot.result;
}

void powerOfNonnegative(Range a, Range e, Enclosure& out) {
    if (e.lo == e.hi) {
        // One exponent: pow is monotone in the base alone, so its ends bound it without the split.
        const double atLo = powerAtEnd(a.lo, e.lo), atHi = powerAtEnd(a.hi, e.lo);
        out.addRange(std::max(0.0, down(std::min(atLo, atHi))), up(std::max(atLo, atHi)));
        return;
    }
    auto corners = [&](double lo, double hi) {
        double least = inf, most = -inf;
        for (double x : {lo, hi}) {
            for (double y : {e.lo, e.hi}) {
                const double p = std::pow(x, y);
                least = std::min(least, p);
                most = std::max(most, p);
            }
        }
        out.addRange(std::max(0.0, down(least)), up(most));
    };
    if (a.lo < 1.0) corners(a.lo, std::min(a.hi, 1.0));
    if (a.hi >= 1.0) corners(std::max(a.lo, 1.0), a.hi);
}

// pow(a, e) for a range of bases and exponents of one sign (0 is not among them).
void powerWithExponentOfOneSign(Piece a, Range e, Enclosure& out, RunFlags& flags) {
    const bool pointExponent = e.lo == e.hi;
    if (a.hi >= 0.0) {
        powerOfNonnegative({a.lo > 0.0 ? a.lo : 0.0, a.hi > 0.0 ? a.hi : 0.0}, e, out);  // -0 as +0: its own case is below
        if (a.contains(0.0) && e.lo < 0.0) {
            flags.jump = true;  // a pole at base 0; a -0 base gives -inf for odd exponents
            if (!pointExponent || isOddWhole(e.lo)) out.addRange(-inf, -inf);
        }
    }
    if (a.lo >= 0.0) return;
    // Negative bases: the sign follows the exponent's parity; other exponents give NaN.
    Enclosure magnitude;
    powerOfNonnegative({-a.hi > 0.0 ? -a.hi : 0.0, -a.lo}, e, magnitude);
    const bool finiteNegatives = a.hi > -inf;
    if (pointExponent && (isWhole(e.lo) || std::isinf(e.lo))) {
        if (isOddWhole(e.lo)) {
            out.addRange(-magnitude.hi, -magnitude.lo);
        } else {
            out.addRange(magnitude.lo, magnitude.hi);
        }
        return;
    }
    if (finiteNegatives) out.addNaN();
    if (pointExponent) {
        if (a.lo == -inf) out.addValue(std::pow(-inf, e.lo));
    } else {
        out.addRange(-magnitude.hi, magnitude.hi);
        flags.jump = true;
    }
}

}  // namespace

void encloseDivide(Piece a, Piece b, Enclosure& out, RunFlags& flags) {
    if (b.isNaN()) {
        out.addMarker();
        return;
    }
    if (b.contains(0.0)) {
        out.addMarker();
        if (!b.isPoint()) flags.jump = true;  // a pole, or at least a switch to the marker
    }
    if (a.isNaN()) {
        if (b.lo < 0.0 || b.hi > 0.0) out.addNaN();
        return;
    }
    bool nan = false;
    if (b.hi > 0.0) {
        const Range q = divideRanges({a.lo, a.hi}, {std::max(b.lo, smallestPositive), b.hi}, nan);
        out.addRange(q.lo, q.hi);
    }
    if (b.lo < 0.0) {
        const Range q = divideRanges({a.lo, a.hi}, {b.lo, std::min(b.hi, -smallestPositive)}, nan);
        out.addRange(q.lo, q.hi);
    }
    if (nan) out.addNaN();
}

void encloseRemainder(Piece a, Piece b, Enclosure& out, RunFlags& flags) {
    if (a.isNaN() || b.isNaN()) {
        out.addMarker();
        return;
    }
    const double aLo = std::trunc(a.lo), aHi = std::trunc(a.hi);
    const double bLo = std::trunc(b.lo), bHi = std::trunc(b.hi);
    // The points that give the marker: a divisor that truncates to 0, an operand beyond 32 bits,
    // and -2147483648 % -1.
    const bool marker = (bLo <= 0.0 && bHi >= 0.0) || aLo < int32Low || aHi > int32High || bLo < int32Low ||
                        bHi > int32High || (aLo <= int32Low && bLo <= -1.0 && bHi >= -1.0);
    if (marker) out.addMarker();
    const double dividendLo = std::max(aLo, int32Low), dividendHi = std::min(aHi, int32High);
    double largestDivisor = 0.0;  // of the divisors that give a number
    if (bHi >= 1.0 && bLo <= int32High) largestDivisor = std::max(largestDivisor, std::min(bHi, int32High));
    if (bLo <= -1.0 && bHi >= int32Low) largestDivisor = std::max(largestDivisor, -std::max(bLo, int32Low));
    if (dividendLo > dividendHi || largestDivisor == 0.0) return;  // the marker only
    if (dividendLo == dividendHi && bLo == bHi && !marker) {
        out.addValue(remainderOf(dividendLo, bLo));  // truncation makes the whole box one point
        return;
    }
    double smallestDivisor = inf;
    if (bHi >= 1.0 && bLo <= int32High) smallestDivisor = std::max(bLo, 1.0);
    if (bLo <= -1.0 && bHi >= int32Low) smallestDivisor = std::min(smallestDivisor, -std::min(bHi, -1.0));
    if (dividendLo != dividendHi || bLo != bHi) flags.jump = true;  // the truncated operands step
    if (std::max(-dividendLo, dividendHi) < smallestDivisor) {
        // Smaller than every divisor: the dividend itself, through a 32-bit integer (so 0, not -0).
        out.addRange(dividendLo + 0.0, dividendHi + 0.0);
        return;
    }
    const double reach = largestDivisor - 1.0;  // |remainder| < |divisor|, with the dividend's sign
    out.addRange(dividendLo < 0.0 ? -std::min(-dividendLo, reach) : 0.0,
                 dividendHi > 0.0 ? std::min(dividendHi, reach) : 0.0);
}

void enclosePower(Piece a, Piece e, Enclosure& out, RunFlags& flags) {
    if (e.isNaN()) {
        out.addValue(1.0);
        return;
    }
    if (e.contains(0.0)) {
        out.addValue(1.0);
        if (e.isPoint()) return;
        if (a.isNaN() || a.contains(0.0) || a.hasInfinity() || a.lo < 0.0) flags.jump = true;
    }
    if (a.isNaN()) {
        out.addNaN();
        return;
    }
    if (e.lo < 0.0) powerWithExponentOfOneSign(a, {e.lo, std::min(e.hi, -smallestPositive)}, out, flags);
    if (e.hi > 0.0) powerWithExponentOfOneSign(a, {std::max(e.lo, smallestPositive), e.hi}, out, flags);
}

void encloseFactorial(Piece a, Enclosure& out, RunFlags& flags) {
    if (a.isNaN()) {
        out.addMarker();
        return;
    }
    const double lo = std::max(a.lo, 0.0), hi = std::min(a.hi, 170.0);
    const bool marker = a.lo < 0.0 || a.hi > 170.0;
    if (marker) out.addMarker();
    if (lo > hi) return;
    if (marker) flags.jump = true;
    // x! falls to its least value at x = 0.4616..., then rises; the routine's values are within
    // a few parts in 1e13 of the true ones, so the bounds are moved out by a part in 1e10.
    constexpr double leastAt = 0.46163214496836234, leastValue = 0.88560319441088870;
    const double atLo = factorial(lo), atHi = factorial(hi);
    const double least = (lo <= leastAt && leastAt <= hi) ? leastValue : std::min(atLo, atHi);
    const double most = std::max(atLo, atHi);
    out.addRange(least * (1.0 - 1e-10), most * (1.0 + 1e-10));
}

void encloseHypotenuse(Piece a, Piece b, Enclosure& out) {
    if (a.isNaN() || b.isNaN()) {
        out.addNaN();
        return;
    }
    bool nan = false;
    const Range sum = addRanges(squareRange({a.lo, a.hi}), squareRange({b.lo, b.hi}), nan);
    const Range root = sqrtRange(sum);
    out.addRange(root.lo, root.hi);
}

}  // namespace interval_detail
