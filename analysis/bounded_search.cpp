#include "analysis/bounded_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/extremum_refinement.h"
#include "analysis/ordered_doubles.h"
#include "analysis/root_refinement.h"
#include "analysis/search_pieces.h"
#include "plot/drawing_watch.h"

namespace {

using namespace search_pieces;

constexpr double epsilon = std::numeric_limits<double>::epsilon();
// Interval runs per search of a curve, and how many more each root found earns (its own two
// sides cost about that), up to a ceiling that keeps a search below a second or so.
constexpr long firstBudget = 20000;
constexpr long budgetPerRoot = 6;
constexpr long largestBudget = 2000000;
// Beside a crossing of two curves: the interval runs a pair's search may spend on proving the
// sides of its crossings (on the benchmark's graph about 13 a crossing), the bounds that may
// fail to exclude 0 on one side before the rest of it goes to the halving search, the first
// piece's width in neighbourhoods, and how much a piece may grow over the last.
constexpr long crossingBudget = 20000;
constexpr int crossingMisses = 8;
constexpr double firstCrossingPiece = 8;
constexpr double widestGrowth = 64;

bool oppositeSigns(double u, double v) { return (u < 0 && v > 0) || (u > 0 && v < 0); }

// f at m lies between its ends' values and 0 on the same side: it may dip through zero and back.
bool dipsTowardZero(double fa, double fm, double fb) {
    const bool allPositive = fa > 0 && fm > 0 && fb > 0, allNegative = fa < 0 && fm < 0 && fb < 0;
    return (allPositive || allNegative) && std::fabs(fm) < std::fabs(fa) && std::fabs(fm) < std::fabs(fb);
}

struct Search {
    const AnalysedFunction& f;
    const AnalysisRange& range;
    const CurveSamples& s;
    const ScanBounds& bounds;
    ScanExtrema extrema;
    CurveFeatures& out;
    SettledPoints settled;  // roots, poles and jumps found
    long budget = firstBudget;
    long granted = firstBudget;
    bool noIntervalForm = false;
    bool crossingsOnly = false;  // a difference of two curves
    long crossingRuns = crossingBudget;  // interval runs left for the sides of crossings

    double neighbourhood(double x) const { return search_pieces::neighbourhood(range, x); }

    void settle(double x) { settled.settle(x); }

    void addRoot(double x, double y) {
        out.roots.push_back({x, y});
        settle(x);
        const long more = std::min(budgetPerRoot, largestBudget - granted);
        if (more > 0) {
            budget += more;
            granted += more;
        }
    }

    bool nearSettled(double a, double b) const { return settled.cover(a, b); }
    double settledInside(double a, double b) const { return settled.inside(a, b); }
    void undecided(double a, double b) { addUndecided(out.undecided, a, b); }

    void block(const SampleBlock& b) {
        if (searchStopRequested()) return;
        const int cost = this->bounds.cost(b);
        if (cost > 0 && budget < cost) {
            undecided(s.x[static_cast<size_t>(b.first)], s.x[static_cast<size_t>(b.last)]);
            return;
        }
        budget -= cost;
        const FunctionBounds bounds = this->bounds.of(b);
        if (!bounds.known) {
            noIntervalForm = true;
            return;
        }
        if (bounds.excludesZero()) return;
        if (b.isPiece()) {
            const size_t i = static_cast<size_t>(b.first);
            if (crossingsOnly && oppositeSigns(s.y[i], s.y[i + 1])) crossingPiece(s.x[i], s.x[i + 1], s.y[i], s.y[i + 1]);
            else gap(s.x[i], s.x[i + 1], s.y[i], s.y[i + 1], 0, &bounds);
            return;
        }
        block(b.lower());
        if (!noIntervalForm) block(b.upper());
    }

    // [a, b] with f's values fa and fb on its ends (NaN where undefined).
    void gap(double a, double b, double fa, double fb, int depth, const FunctionBounds* given) {
        if (searchStopRequested() || nearSettled(a, b)) return;
        FunctionBounds bounds;
        if (given != nullptr) {
            bounds = *given;
        } else {
            if (budget <= 0) {
                undecided(a, b);
                return;
            }
            budget -= f.minus == nullptr ? 1 : 2;
            bounds = boundsOver(f, a, b);
        }
        if (!bounds.known || bounds.excludesZero()) return;
        if (bounds.lo == 0 && bounds.hi == 0 && !bounds.mayBeUndefined) return;  // zero throughout: no single root
        if (oppositeSigns(fa, fb) && signChange(a, b, fa, fb, depth)) return;
        const double m = splitPoint(a, b);
        if (!(m > a && m < b) || b - a <= narrowestShare * neighbourhood(m) || depth >= deepestHalving) {
            // Bounds that are infinite, or that allow a jump or no value, are a pole, a jump or
            // a domain's edge this narrow: no root. Finite bounds around 0 are left undecided.
            if (!(bounds.unbounded() || bounds.mayJump || bounds.mayBeUndefined)) undecided(a, b);
            return;
        }
        const double fm = f(m);
        if (fm == 0 && (fa == 0 || fb == 0)) {
            // On a stretch where f is 0 there is no single root (as a run of zero samples).
        } else if (fm == 0) {
            if (isZeroOfFunction(f, m, std::fmax(std::fabs(fa), std::fabs(fb)))) addRoot(m, 0);
            else settle(m);  // a value the function takes only there, beside a pole
        } else if (dipsTowardZero(fa, fm, fb)) {
            turn(a, b, fa, fm, fb);
        }
        gap(a, m, fa, fm, depth + 1, nullptr);
        gap(m, b, fm, fb, depth + 1, nullptr);
    }

    // A sign change over [a, b]: its root (or pole, or jump), then both sides of it. False when
    // refining met no value (the caller halves the bracket instead).
    bool signChange(double a, double b, double fa, double fb, int depth) {
        double c = settledInside(a, b);
        if (std::isnan(c)) {
            RefinedRoot root = refineRoot(f, a, b, fa, fb);
            if (root.outcome == RootOutcome::Undefined || !(root.x >= a && root.x <= b)) return false;
            c = root.x;
            if (root.outcome == RootOutcome::Root) addRoot(root.x, root.y);
            else settle(root.x);
        }
        const double reach = neighbourhood(c), p = c - reach, q = c + reach;
        if (p > a) gap(a, p, fa, f(p), depth + 1, nullptr);
        if (q < b) gap(q, b, f(q), fb, depth + 1, nullptr);
        return true;
    }

    // A piece where two curves cross, as the samples show: more crossings may hide beside the
    // one found. Halving from the piece's ends would take long: bounds of a difference, each
    // curve's taken apart, stay around 0 on any piece that reaches near the crossing. So each
    // side is walked outward from the crossing's neighbourhood in pieces that double while
    // their bounds exclude 0 and shrink where they do not.
    void crossingPiece(double a, double b, double fa, double fb) {
        const double c = settledInside(a, b);
        if (std::isnan(c)) {  // a pole or a jump the scan dropped: searched as any piece
            gap(a, b, fa, fb, 0, nullptr);
            return;
        }
        const double reach = neighbourhood(c);
        sideOfCrossing(c, c - reach, a, fa);
        sideOfCrossing(c, c + reach, b, fb);
    }

    // From `start`, beside the crossing at c, to `end` (where f is fEnd): proves f keeps fEnd's
    // sign there, or hands what is left to the halving search (which says undecided when its
    // budget is spent).
    void sideOfCrossing(double c, double start, double end, double fEnd) {
        const bool rightward = end > c;
        if (rightward ? start >= end : start <= end) return;
        double u = start, fu = f(u);
        double width = firstCrossingPiece * std::fabs(u - c);
        int misses = 0;
        while (u != end && !searchStopRequested()) {
            if (!(fu > 0 && fEnd > 0) && !(fu < 0 && fEnd < 0)) break;  // a sign change or no value: halve
            const double v = rightward ? std::fmin(u + width, end) : std::fmax(u - width, end);
            if (v == u || crossingRuns <= 0) break;
            crossingRuns -= 2;
            const FunctionBounds bounds = boundsOver(f, std::fmin(u, v), std::fmax(u, v));
            if (!bounds.known) return;
            if (bounds.excludesZero()) {
                // How far the bounds fall short of f at u per unit of width: the next piece
                // may be as wide as keeps that shortfall to half of f at its start.
                const double margin = fEnd > 0 ? bounds.lo : -bounds.hi;
                const double shortfall = (std::fabs(fu) - margin) / std::fabs(v - u);
                u = v;
                fu = v == end ? fEnd : f(v);
                const double fits = shortfall > 0 ? 0.5 * std::fabs(fu) / shortfall : HUGE_VAL;
                width = std::clamp(fits, width, widestGrowth * width);
                continue;
            }
            if (++misses > crossingMisses) break;
            width /= 4;
        }
        if (u == end) return;
        if (rightward) gap(u, end, fu, fEnd, 1, nullptr);
        else gap(end, u, fEnd, fu, 1, nullptr);
    }

    // Within a root's neighbourhood the search stops, so a second root there is not looked for.
    // A single root leaves f on opposite sides of 0 at the neighbourhood's ends, a touching root
    // has a turn there; a root with neither, f on the same side at both ends, has an even number
    // of sign changes besides (two roots 1e-7 apart at 1 and 1.0000001 when the samples step by
    // 0.02): the neighbourhood is undecided.
    void crowdedRoots() {
        auto byX = [](const PointXY& p, const PointXY& q) { return p.x < q.x; };
        std::sort(out.minima.begin(), out.minima.end(), byX);
        std::sort(out.maxima.begin(), out.maxima.end(), byX);
        auto turnWithin = [](const std::vector<PointXY>& turns, double a, double b) {
            auto it = std::lower_bound(turns.begin(), turns.end(), a, [](const PointXY& p, double x) { return p.x < x; });
            return it != turns.end() && it->x <= b;
        };
        std::vector<PointXY> roots = out.roots;
        std::sort(roots.begin(), roots.end(), byX);
        for (const PointXY& root : roots) {
            if (searchStopRequested()) return;
            const double reach = neighbourhood(root.x), a = root.x - reach, b = root.x + reach;
            if (!(a >= range.from && b <= range.to)) continue;
            if (turnWithin(out.minima, a, b) || turnWithin(out.maxima, a, b)) continue;
            const double fa = f(a), fb = f(b);
            if ((fa > 0 && fb > 0) || (fa < 0 && fb < 0)) undecided(a, b);
        }
    }

    // A dip of f toward zero inside [a, b] that no sample showed.
    void turn(double a, double b, double fa, double fm, double fb) {
        const bool maximum = fm < 0;
        RefinedExtremum e = refineExtremum(f, maximum, a, b, fm, b - a);
        if (e.outcome != ExtremumOutcome::Found) return;
        if (extrema == ScanExtrema::Report) (maximum ? out.maxima : out.minima).push_back({e.x, e.y});
        if (oppositeSigns(e.y, fm)) {
            for (RefinedRoot root : {refineRoot(f, a, e.x, fa, e.y), refineRoot(f, e.x, b, e.y, fb)}) {
                if (root.outcome == RootOutcome::Root) addRoot(root.x, root.y);
                else if (root.outcome != RootOutcome::Undefined) settle(root.x);
            }
        } else if (std::fabs(e.y) <= touchingRoundings * epsilon * std::fmax(std::fabs(fa), std::fabs(fb)) &&
                   confirmTouchingRoot(f, a, b, e.x, e.y)) {
            addRoot(e.x, e.y);
        }
    }
};

}  // namespace

void searchWithBounds(const AnalysedFunction& f, const AnalysisRange& range, const CurveSamples& samples,
                      const ScanBounds& bounds, ScanExtrema extrema, CurveFeatures& features) {
    Search search{f, range, samples, bounds, extrema, features, SettledPoints{range, {}, neighbourhood}};
    search.crossingsOnly = bounds.minus != nullptr;
    if (bounds.runs > 0) search.budget = search.granted = bounds.runs;
    for (const PointXY& root : features.roots) search.settled.points.push_back(root.x);
    std::sort(search.settled.points.begin(), search.settled.points.end());
    search.block(SampleBlock{});
    if (extrema == ScanExtrema::Report && !search.noIntervalForm) search.crowdedRoots();
    if (bounds.spent != nullptr) *bounds.spent = search.granted - search.budget;
    features.boundsChecked = !search.noIntervalForm;
}
