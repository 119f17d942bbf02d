// What the interval runner carries from step to step, and the rounded arithmetic on ranges that
// the operators' and built-ins' enclosures are made of (inside expr/ only).
#pragma once

#include <cmath>
#include <limits>

#include <boost/numeric/interval.hpp>

#include "expr/builtin_table.h"
#include "expr/evaluator.h"
#include "expr/outward_rounding.h"

namespace interval_detail {

inline constexpr double inf = std::numeric_limits<double>::infinity();
inline constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Boost.Interval over doubles with outward rounding (outward_rounding.h) and no checks that
// throw: ranges with infinite ends are allowed, and the callers keep NaN and 0 / 0 apart.
using Rounding = OutwardRounding;
using BoostRange = boost::numeric::interval<
    double, boost::numeric::interval_lib::policies<OutwardRounding, boost::numeric::interval_lib::checking_base<double>>>;

// A range of numbers (lo <= hi, ends may be infinite), or a single NaN (both ends NaN).
struct Piece {
    double lo, hi;
    bool isNaN() const { return std::isnan(lo); }
    // A point has one value: [-0, +0] is a range, since the sign of a zero can change a result
    // (atan2, a negative odd power).
    bool isPoint() const { return (lo == hi && std::signbit(lo) == std::signbit(hi)) || std::isnan(lo); }
    bool contains(double v) const { return lo <= v && v <= hi; }
    bool hasInfinity() const { return std::isinf(lo) || std::isinf(hi); }
};

// The values one step may give over the box: a hull of numbers, and whether the error marker
// (given by a rule, as a point apart from the hull) or NaN may come out.
struct Enclosure {
    double lo = inf, hi = -inf;  // no numbers while lo > hi
    bool marker = false;
    bool nan = false;

    bool hasValues() const { return lo <= hi; }
    void addRange(double l, double h) {
        if (std::isnan(l) || std::isnan(h)) {  // an end that could not be bounded
            nan = true;
            l = -inf;
            h = inf;
        }
        if (l < lo || (l == 0.0 && lo == 0.0 && std::signbit(l))) lo = l;  // -0 below +0
        if (h > hi || (h == 0.0 && hi == 0.0 && !std::signbit(h))) hi = h;
    }
    // A value computed at a point, exactly as the double runner computes it.
    void addValue(double v) {
        if (std::isnan(v)) {
            nan = true;
        } else if (v == errorMarker) {
            marker = true;
        } else {
            addRange(v, v);
        }
    }
    void addNaN() { nan = true; }
    void addMarker() { marker = true; }
    void addEverything() {
        addRange(-inf, inf);
        nan = true;
        marker = true;
    }
};

// The pieces of an enclosure, each handed to f: the hull, the marker and NaN as points.
template <typename F>
void forEachPiece(const Enclosure& e, F&& f) {
    if (e.hasValues()) f(Piece{e.lo, e.hi});
    if (e.marker) f(Piece{errorMarker, errorMarker});
    if (e.nan) f(Piece{notANumber, notANumber});
}

// What a run has met so far.
struct RunFlags {
    bool jump = false;         // a pole, a jump or a switch to the marker inside the box
    bool mayError = false;     // some point raises a domain error
    bool surelyError = false;  // every point raises one
};

// Outward by n units in the last place: for results of libm's functions, which are within an
// ulp of the true value, so the true function's bound moved out by two holds them all.
// Infinite values stay: a monotone function whose computed end value is infinite has only that
// value beyond it.
inline double down(double v, int n = 2) {
    if (!std::isfinite(v)) return v;
    for (int i = 0; i < n && v > -inf; ++i) v = nextBelow(v);
    return v;
}
inline double up(double v, int n = 2) {
    if (!std::isfinite(v)) return v;
    for (int i = 0; i < n && v < inf; ++i) v = nextAbove(v);
    return v;
}

// Rounded sums and products of ranges. A NaN that some point gives (inf - inf, 0 * inf) is
// reported in nan; the ends bound the other values (lo > hi when there are none).
struct Range {
    double lo, hi;
};

Range addRanges(Range a, Range b, bool& nan);
Range subtractRanges(Range a, Range b, bool& nan);
Range multiplyRanges(Range a, Range b, bool& nan);
// b must not hold 0.
Range divideRanges(Range a, Range b, bool& nan);
Range squareRange(Range a);
Range sqrtRange(Range a);  // a >= 0

// The enclosures of the operators and built-ins on pieces, at least one of them a range (points
// are computed exactly by the caller); the results join `out`.
void encloseDivide(Piece a, Piece b, Enclosure& out, RunFlags& flags);
void encloseRemainder(Piece a, Piece b, Enclosure& out, RunFlags& flags);
void enclosePower(Piece a, Piece e, Enclosure& out, RunFlags& flags);
void encloseFactorial(Piece a, Enclosure& out, RunFlags& flags);
void encloseHypotenuse(Piece a, Piece b, Enclosure& out);
void encloseArcTangent(Piece y, Piece x, int degrees, Enclosure& out, RunFlags& flags);
// surelyError: set when every point of these pieces raises the built-in's domain error.
void encloseBuiltin(Builtin function, Piece v, Piece b, int degrees, Enclosure& out, RunFlags& flags,
                    bool& surelyError);

// The built-in at a point, exactly as the double runner computes it, silently; error says
// whether it raised its domain error.
double builtinAtPoint(Builtin function, double v, double b, int degrees, bool& error);

}  // namespace interval_detail
