// Sums, products and quotients of ranges with Boost.Interval's directed rounding: the lower end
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
        lo = std::min(lo, l);
        hi = std::max(hi, h);
    }
};

bool holdsZero(Range a) { return a.lo <= 0.0 && 0.0 <= a.hi; }
bool holdsInfinity(Range a) { return std::isinf(a.lo) || std::isinf(a.hi); }

}  // namespace

Range addRanges(Range a, Range b, bool& nan) {
    Rounding r;
    if ((a.hi == inf && b.lo == -inf) || (a.lo == -inf && b.hi == inf)) nan = true;
    double lo = r.add_down(a.lo, b.lo), hi = r.add_up(a.hi, b.hi);
    if (std::isnan(lo)) lo = -inf;
    if (std::isnan(hi)) hi = inf;
    return {lo, hi};
}

Range subtractRanges(Range a, Range b, bool& nan) { return addRanges(a, Range{-b.hi, -b.lo}, nan); }

Range multiplyRanges(Range a, Range b, bool& nan) {
    Rounding r;
    if ((holdsZero(a) && holdsInfinity(b)) || (holdsZero(b) && holdsInfinity(a))) nan = true;
    CornerHull hull;
    for (double x : {a.lo, a.hi}) {
        for (double y : {b.lo, b.hi}) hull.add(r.mul_down(x, y), r.mul_up(x, y), nan);
    }
    return {hull.lo, hull.hi};  // empty (lo > hi) when every corner is 0 * inf
}

Range divideRanges(Range a, Range b, bool& nan) {
    Rounding r;
    if (holdsInfinity(a) && holdsInfinity(b)) nan = true;
    CornerHull hull;
    for (double x : {a.lo, a.hi}) {
        for (double y : {b.lo, b.hi}) hull.add(r.div_down(x, y), r.div_up(x, y), nan);
    }
    return {hull.lo, hull.hi};
}

Range squareRange(Range a) {
    Rounding r;
    const double small = holdsZero(a) ? 0.0 : std::min(std::fabs(a.lo), std::fabs(a.hi));
    const double large = std::max(std::fabs(a.lo), std::fabs(a.hi));
    return {r.mul_down(small, small), r.mul_up(large, large)};
}

Range sqrtRange(Range a) {
    Rounding r;
    return {r.sqrt_down(std::max(a.lo, 0.0)), r.sqrt_up(std::max(a.hi, 0.0))};
}

}  // namespace interval_detail
