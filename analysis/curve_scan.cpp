#include "analysis/curve_scan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "analysis/bounded_search.h"
#include "analysis/extremum_refinement.h"
#include "analysis/function_bounds.h"
#include "analysis/ordered_doubles.h"
#include "analysis/root_refinement.h"
#include "analysis/turn_search.h"
#include "plot/drawing_watch.h"

namespace {

constexpr double epsilon = std::numeric_limits<double>::epsilon();
// Sample turns shallower than this many roundings of the values' size are noise.
constexpr double noiseRoundings = 32;
// A turn of a difference is refined only when its depth could take it to zero: the sample
// value is within this many times the step to its neighbours.
constexpr double nearZeroReach = 4;
// Two roots found two ways are one when they are this close in doubles.
constexpr std::uint64_t sameRootDoubles = 16;
// Two turns found two ways are one when they are closer than this share of a sample step
// (Brent's minimiser places them to about 1e-8 of its bracket).
constexpr double sameTurnShare = 1e-6;
// The step toward and beyond an end of the range, as a share of the sample step there, for
// the one-sided looks at what the samples cannot show: a turn inside an end piece, and a root
// on the end that rounding puts a hair outside.
constexpr double endLookShare = 1e-6;

bool oppositeSigns(double u, double v) { return (u < 0 && v > 0) || (u > 0 && v < 0); }

// Whether f is made of function texts (a curve of another form has none, and no points).
bool hasText(const AnalysedFunction& f) {
    return f.curve->text != nullptr && (f.minus == nullptr || f.minus->text != nullptr);
}

struct Scan {
    const AnalysedFunction& f;
    const AnalysisRange& range;
    const CurveSamples& s;
    CurveFeatures& out;

    void addRootIn(double a, double b, double fa, double fb) {
        RefinedRoot root = refineRoot(f, a, b, fa, fb);
        if (root.outcome == RootOutcome::Root) out.roots.push_back({root.x, root.y});
    }

    // Whether the zero sample i is a zero of f, as its neighbouring samples bound it.
    bool continuousZero(int i) const {
        double bound = 0;
        if (i > 0) bound = std::fmax(bound, std::fabs(s.y[static_cast<size_t>(i - 1)]));
        if (i < scanSteps) bound = std::fmax(bound, std::fabs(s.y[static_cast<size_t>(i + 1)]));
        return isZeroOfFunction(f, s.x[static_cast<size_t>(i)], bound);
    }

    // A root on an end of the range whose sample is not 0 only because rounding puts the zero
    // a hair outside (sin(x) in degrees at 720): f changes sign between the end and a point
    // just beyond it, and the root found there is reported on the end.
    void rootOnEnd(int i) {
        const size_t n = static_cast<size_t>(i);
        const double x = s.x[n], y = s.y[n];
        if (y == 0 || std::isnan(y)) return;
        const double outward = i == 0 ? -1.0 : 1.0;
        const double beyond = x + outward * endLookShare * scanStepAt(range, x);
        if (beyond == x) return;
        const double fBeyond = f(beyond);
        if (!oppositeSigns(y, fBeyond)) return;
        RefinedRoot root = i == 0 ? refineRoot(f, beyond, x, fBeyond, y) : refineRoot(f, x, beyond, y, fBeyond);
        // Only a root that the end itself brackets: f changes sign between it and the next double.
        if (root.outcome == RootOutcome::Root && adjacentOrEqual(root.x, x)) out.roots.push_back({x, y});
    }

    void rootsFromSamples() {
        rootOnEnd(0);
        rootOnEnd(scanSteps);
        for (int i = 0; i <= scanSteps && !searchStopRequested(); ++i) {
            const double y = s.y[static_cast<size_t>(i)];
            if (y == 0) {
                bool isolated = (i == 0 || s.y[static_cast<size_t>(i - 1)] != 0) &&
                                (i == scanSteps || s.y[static_cast<size_t>(i + 1)] != 0);
                if (isolated && continuousZero(i)) out.roots.push_back({s.x[static_cast<size_t>(i)], 0});
            }
            if (i < scanSteps && oppositeSigns(y, s.y[static_cast<size_t>(i + 1)]))
                addRootIn(s.x[static_cast<size_t>(i)], s.x[static_cast<size_t>(i + 1)], y,
                          s.y[static_cast<size_t>(i + 1)]);
        }
    }

    // One turn of the samples: sample i (or the pair i, i + 1 of equal values) above or below
    // both neighbours.
    void turn(int i, int last, bool maximum, ScanExtrema extrema) {
        const size_t before = static_cast<size_t>(i - 1), after = static_cast<size_t>(last + 1);
        const double left = s.y[before], right = s.y[after], mid = s.y[static_cast<size_t>(i)];
        const double depth = std::fmin(std::fabs(mid - left), std::fabs(mid - right));
        if (depth <= noiseRoundings * epsilon * s.size[static_cast<size_t>(i)]) return;
        // A minimum above zero or a maximum below it turns back toward zero: it may cross
        // zero and come back, or touch it, between two samples.
        const bool towardZero = maximum ? mid < 0 : mid > 0;
        if (extrema == ScanExtrema::OnlyNearZero) {
            const double reach = std::fmax(std::fabs(mid - left), std::fabs(mid - right));
            if (!towardZero || std::fabs(mid) > nearZeroReach * reach) return;
        }
        refineTurn(s.x[before], s.x[after], left, right, mid, maximum, towardZero, extrema,
                   scanStepAt(range, s.x[static_cast<size_t>(i)]));
    }

    // The turn inside [lo, hi], whose ends have values left and right; mid is the sample value
    // that shows it.
    void refineTurn(double lo, double hi, double left, double right, double mid, bool maximum, bool towardZero,
                    ScanExtrema extrema, double step) {
        RefinedExtremum e = refineExtremum(f, maximum, lo, hi, mid, step);
        if (e.outcome != ExtremumOutcome::Found) return;
        if (extrema == ScanExtrema::Report) (maximum ? out.maxima : out.minima).push_back({e.x, e.y});
        if (!towardZero) return;
        if (oppositeSigns(e.y, mid)) {
            addRootIn(lo, e.x, left, e.y);
            addRootIn(e.x, hi, e.y, right);
        } else if (std::fabs(e.y) <= touchingRoundings * epsilon * std::fmax(std::fabs(left), std::fabs(right)) &&
                   confirmTouchingRoot(f, lo, hi, e.x, e.y)) {
            out.roots.push_back({e.x, e.y});
        }
    }

    // A turn inside the first or last piece, which no sample shows: the slope on the end
    // (a one-sided difference over a hair of the step) points the other way than the piece's
    // secant does. (x-0.0004)^2-1E-8 on 0..1 turns and crosses zero twice before the first
    // sample after 0.
    void turnInEndPiece(int end, ScanExtrema extrema) {
        const int inner = end == 0 ? 1 : scanSteps - 1;
        const size_t e = static_cast<size_t>(end), n = static_cast<size_t>(inner);
        const double xEnd = s.x[e], yEnd = s.y[e], yInner = s.y[n];
        if (std::isnan(yEnd) || std::isnan(yInner) || yEnd == yInner) return;
        const double step = scanStepAt(range, xEnd);
        const double inward = end == 0 ? 1.0 : -1.0;
        const double xNear = xEnd + inward * endLookShare * step;
        const double yNear = f(xNear);
        if (std::isnan(yNear) || xNear == xEnd) return;
        const double change = yNear - yEnd;
        if (std::fabs(change) <= noiseRoundings * epsilon * s.size[e]) return;
        // Leaving the end toward the inside, f first goes one way and ends the piece the other.
        if (!oppositeSigns(change, yInner - yEnd)) return;
        const bool maximum = change > 0;
        const bool towardZero = maximum ? yInner < 0 && yEnd < 0 : yInner > 0 && yEnd > 0;
        if (extrema == ScanExtrema::OnlyNearZero && !towardZero) return;
        const double lo = std::fmin(xEnd, s.x[n]), hi = std::fmax(xEnd, s.x[n]);
        const double left = end == 0 ? yEnd : yInner, right = end == 0 ? yInner : yEnd;
        refineTurn(lo, hi, left, right, yEnd, maximum, towardZero, extrema, step);
    }

    void turnsFromSamples(ScanExtrema extrema) {
        turnInEndPiece(0, extrema);
        int i = 1;
        while (i < scanSteps && !searchStopRequested()) {
            const double mid = s.y[static_cast<size_t>(i)];
            int last = i;
            while (last + 1 <= scanSteps && s.y[static_cast<size_t>(last + 1)] == mid) ++last;
            const int next = last + 1;
            if (last + 1 > scanSteps || last - i >= 2 || std::isnan(mid)) {
                i = next;
                continue;
            }
            const double left = s.y[static_cast<size_t>(i - 1)], right = s.y[static_cast<size_t>(last + 1)];
            if (left < mid && right < mid) turn(i, last, true, extrema);
            else if (left > mid && right > mid) turn(i, last, false, extrema);
            i = next;
        }
        turnInEndPiece(scanSteps, extrema);
    }

    // Sorted, with each root that two ways found only once (the one nearer zero kept).
    void mergeRoots() {
        auto& roots = out.roots;
        std::sort(roots.begin(), roots.end(), [](const PointXY& a, const PointXY& b) { return a.x < b.x; });
        size_t kept = 0;
        for (size_t r = 0; r < roots.size(); ++r) {
            if (kept > 0) {
                PointXY& previous = roots[kept - 1];
                if (static_cast<std::uint64_t>(orderedKey(roots[r].x)) - static_cast<std::uint64_t>(orderedKey(previous.x)) <= sameRootDoubles) {
                    if (std::fabs(roots[r].y) < std::fabs(previous.y)) previous = roots[r];
                    continue;
                }
            }
            roots[kept++] = roots[r];
        }
        roots.resize(kept);
    }

    // Between two roots a continuous function turns at least once (Rolle): where no turn is
    // listed between two neighbouring roots (roots closer together than the samples, sin(x)
    // over 1E6..1.1E6), the turn is refined there, a maximum where f between them is above 0.
    // The bounds of f over the two roots' stretch must rule out a pole, a jump and a stretch
    // without value (tan(x) between its roots turns nowhere); a turn the refinement cannot
    // place leaves the stretch undecided.
    void turnsBetweenRoots() {
        const std::vector<PointXY>& roots = out.roots;
        // The turns listed before this search, sorted by x: those it adds go after them.
        const size_t minimaListed = out.minima.size(), maximaListed = out.maxima.size();
        auto anyInside = [](const std::vector<PointXY>& turns, size_t listed, double a, double b) {
            auto end = turns.begin() + static_cast<std::ptrdiff_t>(listed);
            auto it = std::upper_bound(turns.begin(), end, a, [](double x, const PointXY& p) { return x < p.x; });
            return it != end && it->x < b;
        };
        // The turn between a and b where f at m, inside, lies farther from 0 than at both.
        auto turnBetween = [&](double a, double b, double m, double fm) {
            const FunctionBounds bounds = boundsOver(f, a, b);
            if (!bounds.known || bounds.unbounded() || bounds.mayJump || bounds.mayBeUndefined) return;
            const bool maximum = fm > 0;
            RefinedExtremum e = refineExtremum(f, maximum, a, b, fm, std::fmin(scanStepAt(range, m), b - a));
            if (e.outcome == ExtremumOutcome::Found && e.x > a && e.x < b) (maximum ? out.maxima : out.minima).push_back({e.x, e.y});
            else out.undecided.push_back({a, b});
        };
        auto unlisted = [&](double a, double b) {
            return !anyInside(out.minima, minimaListed, a, b) && !anyInside(out.maxima, maximaListed, a, b);
        };
        for (size_t r = 0; r + 1 < roots.size() && !searchStopRequested(); ++r) {
            const double a = roots[r].x, b = roots[r + 1].x, m = a + (b - a) / 2;
            if (!unlisted(a, b) || !(m > a && m < b)) continue;
            const double fm = f(m);
            if (!std::isnan(fm) && fm != 0) turnBetween(a, b, m, fm);
        }
        // Between an end of the range and the root next to it, f turns where it first goes
        // away from 0: a point between them farther from 0 than the end is.
        if (!roots.empty()) {
            for (int end : {0, scanSteps}) {
                const double xEnd = s.x[static_cast<size_t>(end)], yEnd = s.y[static_cast<size_t>(end)];
                const double root = end == 0 ? roots.front().x : roots.back().x;
                const double a = std::fmin(xEnd, root), b = std::fmax(xEnd, root);
                if (std::isnan(yEnd) || yEnd == 0 || !(a < b) || !unlisted(a, b)) continue;
                const double inward = end == 0 ? 1.0 : -1.0;
                for (double p : {xEnd + inward * endLookShare * scanStepAt(range, xEnd), a + (b - a) / 2}) {
                    const double fp = f(p);
                    if (p > a && p < b && !std::isnan(fp) && (fp > 0) == (yEnd > 0) && std::fabs(fp) > std::fabs(yEnd)) {
                        turnBetween(a, b, p, fp);
                        break;
                    }
                }
            }
        }
    }

    // Sorted, with ranges that overlap or meet joined: the root and the turn searches may
    // leave the same stretch undecided.
    void mergeUndecided() {
        auto& ranges = out.undecided;
        std::sort(ranges.begin(), ranges.end(), [](const XRange& p, const XRange& q) { return p.from < q.from; });
        size_t kept = 0;
        for (size_t r = 0; r < ranges.size(); ++r) {
            if (kept > 0 && ranges[r].from <= ranges[kept - 1].to) {
                ranges[kept - 1].to = std::fmax(ranges[kept - 1].to, ranges[r].to);
                continue;
            }
            ranges[kept++] = ranges[r];
        }
        ranges.resize(kept);
    }

    // Sorted, with a turn that the samples and the bounded search both found kept once.
    void mergeTurns(std::vector<PointXY>& turns) const {
        std::sort(turns.begin(), turns.end(), [](const PointXY& a, const PointXY& b) { return a.x < b.x; });
        size_t kept = 0;
        for (size_t t = 0; t < turns.size(); ++t) {
            if (kept > 0 && turns[t].x - turns[kept - 1].x <= sameTurnShare * scanStepAt(range, turns[t].x)) continue;
            turns[kept++] = turns[t];
        }
        turns.resize(kept);
    }
};

}  // namespace

void sampleFunction(const AnalysedFunction& f, const AnalysisRange& range, CurveSamples& samples) {
    for (int i = 0; i < scanPoints; ++i) {
        const size_t n = static_cast<size_t>(i);
        samples.x[n] = scanSample(range, i);
        samples.y[n] = f(samples.x[n]);
        samples.size[n] = std::fabs(samples.y[n]);
    }
}

void subtractSamples(const CurveSamples& first, const CurveSamples& second, CurveSamples& difference) {
    for (size_t n = 0; n < static_cast<size_t>(scanPoints); ++n) {
        difference.x[n] = first.x[n];
        difference.y[n] = first.y[n] - second.y[n];
        difference.size[n] = first.size[n] + second.size[n];
    }
}

void scanFunction(const AnalysedFunction& f, const AnalysisRange& range, const CurveSamples& samples,
                  ScanExtrema extrema, CurveFeatures& features, const ScanBounds* bounds) {
    features.roots.clear();
    features.minima.clear();
    features.maxima.clear();
    features.undecided.clear();
    features.boundsChecked = false;
    Scan scan{f, range, samples, features};
    scan.rootsFromSamples();
    scan.turnsFromSamples(extrema);
    scan.mergeRoots();
    if (bounds == nullptr || searchStopRequested()) return;
    searchWithBounds(f, range, samples, *bounds, extrema, features);
    if (!features.boundsChecked && hasText(f) && std::any_of(samples.y.begin(), samples.y.end(), [](double y) { return !std::isnan(y); })) {
        // A text the interval steps cannot read (its reading depends on the values met): what
        // the samples show is all there is, and nothing rules out what they step over.
        if (!searchStopRequested()) features.undecided.push_back({range.from, range.to});
    }
    std::sort(features.undecided.begin(), features.undecided.end(),
              [](const XRange& p, const XRange& q) { return p.from < q.from; });
    scan.mergeRoots();
    scan.mergeTurns(features.minima);
    scan.mergeTurns(features.maxima);
    if (extrema != ScanExtrema::Report || !features.boundsChecked) return;
    scan.turnsBetweenRoots();
    searchTurns(f, range, samples, features);
    scan.mergeUndecided();
    scan.mergeTurns(features.minima);
    scan.mergeTurns(features.maxima);
}
