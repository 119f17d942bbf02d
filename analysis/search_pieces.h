// How the interval searches of a scan (bounded_search.h, turn_search.h) cut a range into
// pieces: the neighbourhood taken as settled around a point found, where a piece is halved,
// and how narrow or deep a piece may get before it is given up as undecided.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/analysis_range.h"
#include "analysis/curve_scan.h"
#include "analysis/ordered_doubles.h"

namespace search_pieces {

// Around a point found (a root, a pole, a jump, a turn), this share of the sample step (and
// never less than a few doubles) is taken as settled: the bounds of an interval that reaches
// a zero cannot exclude it, and a second point closer than this is below what the samples set
// out to see.
constexpr double neighbourhoodShare = 1.0 / 1024;
constexpr double neighbourhoodDoubles = 8;
// A piece narrower than this share of a neighbourhood is given up as undecided: beside a root
// at c, bounds of [c + d, c + d + w] exclude 0 once w is below about d (a difference's bounds,
// taken curve by curve, need that), so a few halvings beyond the neighbourhood's width.
constexpr double narrowestShare = 1.0 / 16;
// Halvings below the sample step before a piece is given up as undecided: enough to reach
// any double from a piece's end when halving in count.
constexpr int deepestHalving = 96;
// A piece whose ends differ in size by more than this factor (around 1 at least) is halved in
// count of doubles, not in length: on x^2-2 over -1E308..1E308 a length's halving would take
// a thousand steps to come down from 1E305, where x^2 overflows, to the root.
constexpr double geometricSpan = 4294967296.0;

// The neighbourhood of a root, pole or jump at x.
inline double neighbourhood(const AnalysisRange& range, double x) {
    const double spacing = std::nextafter(std::fabs(x), HUGE_VAL) - std::fabs(x);
    double reach = neighbourhoodShare * scanStepAt(range, x);
    // Never reaching past 0 from a point off it: the roots of x^2-2 over -1E308..1E308
    // are within a sample step's share of each other, but on either side of 0.
    if (x != 0) reach = std::fmin(reach, 0.5 * std::fabs(x));
    return std::fmax(reach, neighbourhoodDoubles * spacing);
}

// The neighbourhood of a turn at x: the same share of the sample step, also near 0, where the
// slope's bounds are no better than elsewhere (a turn at -7E-11 for one at 0 within rounding
// must settle 0 as well).
inline double turnNeighbourhood(const AnalysisRange& range, double x) {
    const double spacing = std::nextafter(std::fabs(x), HUGE_VAL) - std::fabs(x);
    return std::fmax(neighbourhoodShare * scanStepAt(range, x), neighbourhoodDoubles * spacing);
}

inline double splitPoint(double a, double b) {
    const double larger = std::fmax(std::fabs(a), std::fabs(b)), smaller = std::fmin(std::fabs(a), std::fabs(b));
    return larger > geometricSpan * std::fmax(smaller, 1.0) ? orderedMidpoint(a, b) : a + (b - a) / 2;
}

// Whether [a, b] can be halved further: a point strictly inside, and wider than the narrowest
// piece around it.
inline bool canHalve(const AnalysisRange& range, double a, double b, double m,
                     double (*reachOf)(const AnalysisRange&, double) = neighbourhood) {
    return m > a && m < b && b - a > narrowestShare * reachOf(range, m);
}

// The points a search has found, in increasing x, each with its neighbourhood settled.
struct SettledPoints {
    const AnalysisRange& range;
    std::vector<double> points;
    double (*reachOf)(const AnalysisRange&, double) = neighbourhood;

    void settle(double x) { points.insert(std::upper_bound(points.begin(), points.end(), x), x); }

    // Whether [a, b] lies inside the neighbourhood of a point already settled.
    bool cover(double a, double b) const {
        auto it = std::lower_bound(points.begin(), points.end(), a);
        for (auto c = it == points.begin() ? it : it - 1; c != points.end() && *c <= b + reachOf(range, b); ++c) {
            const double reach = reachOf(range, *c);
            if (a >= *c - reach && b <= *c + reach) return true;
        }
        return false;
    }

    // A settled point strictly inside (a, b), or NaN.
    double inside(double a, double b) const {
        auto it = std::upper_bound(points.begin(), points.end(), a);
        return it != points.end() && *it < b ? *it : std::numeric_limits<double>::quiet_NaN();
    }
};

// Adds [a, b] to ranges found in increasing x, joined to the last one where they meet.
inline void addUndecided(std::vector<XRange>& ranges, double a, double b) {
    if (!ranges.empty() && ranges.back().to == a) ranges.back().to = b;
    else ranges.push_back({a, b});
}

}  // namespace search_pieces
