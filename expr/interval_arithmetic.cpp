// Sums, products and quotients of ranges, rounded outward (outward_rounding.h): the lower end
// rounded down and the upper end up, so the round-to-nearest result of the double runner at any
// point of the ranges lies between them.
#include <algorithm>

#include "expr/interval_enclosure.h"

namespace interval_detail {

namespace {

// The least and greatest of the corner values that are numbers; a NaN corner sets nan.
struct CornerHull {
    double lo = inf, hi = -inf;
    void add(double l, double h, bool& nan) {
        if (std::isnan(l) || std::isnan(h)) {
            nan = true;
            return;
        }
        if (l < lo || (l == 0.0 && lo == 0.0 && std::signbit(l))) lo = l;  // -0 below +0
        if (h > hi || (h == 0.0 && hi == 0.0 && !std::signbit(h))) hi = h;
    }
};

// Whether a range is one value, the sign of a zero included ([-0, +0] has two corners).
bool isOneValue(Range a) { return a.lo == a.hi && std::signbit(a.lo) == std::signbit(a.hi); }

// The corners of the box a x b, each once: a range times a constant has two, not four.
template <typename F>
void forEachCorner(Range a, Range b, F&& f) {
    const bool bOne = isOneValue(b);
    f(a.lo, b.lo);
    if (!bOne) f(a.lo, b.hi);
    if (!isOneValue(a)) {
        f(a.hi, b.lo);
        if (!bOne) f(a.hi, b.hi);
    }
}

bool holdsZero(Range a) { return a.lo <= 0.0 && 0.0 <= a.hi; }
bool holdsInfinity(Range a) { return std::isinf(a.lo) || std::isinf(a.hi); }
bool holdsFinite(Range a) { return a.lo < inf && a.hi > -inf && !(a.lo == a.hi && std::isinf(a.lo)); }

}  // namespace

Range addRanges(Range a, Range b, bool& nan) {
    if ((a.hi == inf && b.lo == -inf) || (a.lo == -inf && b.hi == inf)) nan = true;
    const BoostRange sum = BoostRange(a.lo, a.hi) + BoostRange(b.lo, b.hi);
    const double lo = sum.lower(), hi = sum.upper();
    return {std::isnan(lo) ? -inf : lo, std::isnan(hi) ? inf : hi};  // inf - inf at an end
}

Range subtractRanges(Range a, Range b, bool& nan) { return addRanges(a, Range{-b.hi, -b.lo}, nan); }

Range multiplyRanges(Range a, Range b, bool& nan) {
    Rounding r;
    if ((holdsZero(a) && holdsInfinity(b)) || (holdsZero(b) && holdsInfinity(a))) nan = true;
    CornerHull hull;
    forEachCorner(a, b, [&](double x, double y) { hull.add(r.mul_down(x, y), r.mul_up(x, y), nan); });
    // A 0 * inf corner hides the zero products of 0 and the finite values beside it.
    if ((holdsZero(a) && holdsFinite(b)) || (holdsZero(b) && holdsFinite(a))) hull.add(-0.0, 0.0, nan);  // zeros of either sign
    return {hull.lo, hull.hi};  // empty (lo > hi) when every corner is 0 * inf
}

Range divideRanges(Range a, Range b, bool& nan) {
    Rounding r;
    if (isOneValue(b) && std::isfinite(b.lo) && b.lo != 0.0 && !std::isnan(a.lo) && !std::isnan(a.hi)) {
        // By one finite, nonzero number (a constant) the quotient moves one way with a, and so
        // do its roundings while they are not tiny (a tiny one is rounded both ways): the two
        // outer roundings bound all four corners.
        const bool positive = b.lo > 0.0;
        const double lo = r.div_down(positive ? a.lo : a.hi, b.lo), hi = r.div_up(positive ? a.hi : a.lo, b.lo);
        if (!(std::fabs(lo) < Rounding::tiny) && !(std::fabs(hi) < Rounding::tiny)) return {lo, hi};
    }
    if (holdsInfinity(a) && holdsInfinity(b)) nan = true;
    CornerHull hull;
    forEachCorner(a, b, [&](double x, double y) { hull.add(r.div_down(x, y), r.div_up(x, y), nan); });
    // An inf / inf corner hides the zero quotients of the finite values by an infinity.
    if (holdsInfinity(b) && holdsFinite(a)) hull.add(-0.0, 0.0, nan);  // zeros of either sign
    return {hull.lo, hull.hi};
}

Range squareRange(Range a) {
    const BoostRange square = boost::numeric::square(BoostRange(a.lo, a.hi));
    return {square.lower(), square.upper()};
}

Range sqrtRange(Range a) {
    const BoostRange root = boost::numeric::sqrt(BoostRange(std::max(a.lo, 0.0), std::max(a.hi, 0.0)));
    return {root.lower(), root.upper()};
}

}  // namespace interval_detail
