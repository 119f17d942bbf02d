#include "analysis/root_refinement.h"

#include <boost/math/tools/toms748_solve.hpp>
#include <charconv>
#include <cmath>
#include <limits>
#include <cstdint>

#include "analysis/boost_policy.h"
#include "analysis/function_bounds.h"
#include "analysis/ordered_doubles.h"

namespace {

// TOMS 748 ends with its bracket below this; bisection on the doubles takes it to adjacent ones.
constexpr std::uintmax_t toms748IterationCap = 60;
// A sign change is a root when |f| at the final bracket is at most this share of the first,
// or at most this many times the share of the bracket's width the final one keeps: where the
// first bracket is only a few hundred doubles wide, a continuous f shrinks only as much as
// the bracket did, while a jump keeps its size whatever the width.
constexpr double rootShrinkRatio = 1e-3;
constexpr double widthShrinkFactor = 64;

struct Tracked {
    const AnalysedFunction* f;
    bool* undefined;
    bool* lost;
    double operator()(double x) const {
        double y = (*f)(x);
        if (std::isnan(x)) {
            // TOMS 748's interpolation overflowed on values near the largest double: the
            // bracket is narrowed by bisection alone.
            *lost = true;
            return 0;
        }
        if (std::isnan(y)) {
            *undefined = true;
            return 0;  // ends TOMS 748 at once; the bracket is then given up
        }
        return y;
    }
};

bool oppositeSigns(double u, double v) { return (u < 0 && v > 0) || (u > 0 && v < 0); }

// An exact zero met on the way: beside a pole f is far larger at the neighbouring doubles
// than anywhere on the bracket's ends.
RefinedRoot atZero(const AnalysedFunction& f, double x, double bound) {
    return RefinedRoot{isZeroOfFunction(f, x, bound) ? RootOutcome::Root : RootOutcome::Pole, x, 0};
}

}  // namespace

bool isZeroOfFunction(const AnalysedFunction& f, double x, double bound) {
    const double below = f(std::nextafter(x, -HUGE_VAL)), above = f(std::nextafter(x, HUGE_VAL));
    if (std::isnan(below) && std::isnan(above)) return false;
    return !(std::fabs(below) > bound) && !(std::fabs(above) > bound);
}

RefinedRoot refineRoot(const AnalysedFunction& f, double a, double b, double fa, double fb) {
    const double firstSize = std::fabs(fa) + std::fabs(fb);
    const double firstLargest = std::fmax(std::fabs(fa), std::fabs(fb));
    bool undefined = false, lost = false;
    Tracked tracked{&f, &undefined, &lost};

    std::uintmax_t iterations = toms748IterationCap;
    auto bracket = boost::math::tools::toms748_solve(
        tracked, a, b, fa, fb, [](double u, double v) { return adjacentOrEqual(u, v); }, iterations,
        analysis_policy::Quiet());
    if (undefined && !lost) return RefinedRoot{};
    double lo = lost ? a : bracket.first, hi = lost ? b : bracket.second;
    double flo = lost ? fa : f(lo), fhi = lost ? fb : f(hi);
    if (std::isnan(flo) || std::isnan(fhi)) return RefinedRoot{};
    if (flo == 0) return atZero(f, lo, firstLargest);
    if (fhi == 0) return atZero(f, hi, firstLargest);
    if (!oppositeSigns(flo, fhi)) return RefinedRoot{};  // cannot happen with a sound bracket

    while (!adjacentOrEqual(lo, hi)) {
        double mid = orderedMidpoint(lo, hi);
        double fmid = f(mid);
        if (std::isnan(fmid)) return RefinedRoot{};
        if (fmid == 0) return atZero(f, mid, firstLargest);
        if (oppositeSigns(flo, fmid)) {
            hi = mid;
            fhi = fmid;
        } else {
            lo = mid;
            flo = fmid;
        }
    }

    RefinedRoot result;
    // On a tie (rounding cannot tell them apart) the end farther from 0, so that a curve
    // symmetric about x = 0 has roots symmetric to the bit.
    bool loSmaller = std::fabs(flo) < std::fabs(fhi) || (std::fabs(flo) == std::fabs(fhi) && std::fabs(lo) > std::fabs(hi));
    result.x = loSmaller ? lo : hi;
    result.y = loSmaller ? flo : fhi;
    if (std::fmax(std::fabs(flo), std::fabs(fhi)) > firstLargest) result.outcome = RootOutcome::Pole;
    else if (std::fabs(flo) + std::fabs(fhi) <= std::fmax(rootShrinkRatio, widthShrinkFactor * (hi - lo) / (b - a)) * firstSize)
        result.outcome = RootOutcome::Root;
    else result.outcome = RootOutcome::Jump;
    return result;
}

bool confirmTouchingRoot(const AnalysedFunction& f, double lo, double hi, double& x, double& y) {
    if (y == 0) return true;
    // The decimals of x with 1 to 17 significant digits, nearest first in count of digits.
    for (int digits = 1; digits <= 17; ++digits) {
        char text[40];
        auto end = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, digits - 1).ptr;
        double candidate = x;
        std::from_chars(text, end, candidate);
        if (candidate > lo && candidate < hi && f(candidate) == 0) {
            x = candidate;
            y = 0;
            return true;
        }
    }
    if (lo <= 0 && hi >= 0 && f(0.0) == 0) {
        x = 0;
        y = 0;
        return true;
    }
    const double below = std::nextafter(x, -HUGE_VAL), above = std::nextafter(x, HUGE_VAL);
    const double rounding = touchingRoundings * std::numeric_limits<double>::epsilon() * std::fmax(std::fabs(f(lo)), std::fabs(f(hi)));
    for (double beside : {below, above}) {
        const double yBeside = f(beside);
        if (!std::isnan(yBeside) && std::fabs(yBeside) > rounding) return false;
    }
    // Bounds that allow a jump there are no touching: noise (tan(x) near 1E308) dips near zero
    // here and there without a root.
    const FunctionBounds bounds = boundsOver(f, below, above);
    return !bounds.excludesZero() && !(bounds.known && (bounds.mayJump || bounds.unbounded()));
}
