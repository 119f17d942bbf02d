#include "analysis/curve_scan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/extremum_refinement.h"
#include "analysis/root_refinement.h"
#include "plot/drawing_watch.h"

namespace {

constexpr double epsilon = std::numeric_limits<double>::epsilon();
// Sample turns shallower than this many roundings of the values' size are noise.
constexpr double noiseRoundings = 32;
// A turn of a difference is refined only when its depth could take it to zero: the sample
// value is within this many times the step to its neighbours.
constexpr double nearZeroReach = 4;
// A turn touches zero when its value is within this share of its neighbours' samples.
constexpr double touchingShare = 1e-10;
// Roots closer than this share of a sample step are one root.
constexpr double sameRootShare = 1e-6;

bool oppositeSigns(double u, double v) { return (u < 0 && v > 0) || (u > 0 && v < 0); }

struct Scan {
    const AnalysedFunction& f;
    const AnalysisRange& range;
    const CurveSamples& s;
    CurveFeatures& out;

    void addRootIn(double a, double b, double fa, double fb) {
        RefinedRoot root = refineRoot(f, a, b, fa, fb);
        if (root.outcome == RootOutcome::Root) out.roots.push_back({root.x, root.y});
    }

    void rootsFromSamples() {
        for (int i = 0; i <= scanSteps && !drawingStopRequested(); ++i) {
            const double y = s.y[static_cast<size_t>(i)];
            if (y == 0) {
                bool isolated = (i == 0 || s.y[static_cast<size_t>(i - 1)] != 0) &&
                                (i == scanSteps || s.y[static_cast<size_t>(i + 1)] != 0);
                if (isolated) out.roots.push_back({s.x[static_cast<size_t>(i)], 0});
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
        const double lo = s.x[before], hi = s.x[after];
        RefinedExtremum e = refineExtremum(f, maximum, lo, hi, mid, scanStepAt(range, s.x[static_cast<size_t>(i)]));
        if (e.outcome != ExtremumOutcome::Found) return;
        if (extrema == ScanExtrema::Report) (maximum ? out.maxima : out.minima).push_back({e.x, e.y});
        if (!towardZero) return;
        if (oppositeSigns(e.y, mid)) {
            addRootIn(lo, e.x, left, e.y);
            addRootIn(e.x, hi, e.y, right);
        } else if (std::fabs(e.y) <= touchingShare * std::fmax(std::fabs(left), std::fabs(right))) {
            out.roots.push_back({e.x, e.y});
        }
    }

    void turnsFromSamples(ScanExtrema extrema) {
        int i = 1;
        while (i < scanSteps && !drawingStopRequested()) {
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
    }

    // Sorted, with each root that two ways found only once (the one nearer zero kept).
    void mergeRoots() {
        auto& roots = out.roots;
        std::sort(roots.begin(), roots.end(), [](const PointXY& a, const PointXY& b) { return a.x < b.x; });
        size_t kept = 0;
        for (size_t r = 0; r < roots.size(); ++r) {
            if (kept > 0) {
                PointXY& previous = roots[kept - 1];
                if (roots[r].x - previous.x <= sameRootShare * scanStepAt(range, roots[r].x)) {
                    if (std::fabs(roots[r].y) < std::fabs(previous.y)) previous = roots[r];
                    continue;
                }
            }
            roots[kept++] = roots[r];
        }
        roots.resize(kept);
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
                  ScanExtrema extrema, CurveFeatures& features) {
    features.roots.clear();
    features.minima.clear();
    features.maxima.clear();
    Scan scan{f, range, samples, features};
    scan.rootsFromSamples();
    scan.turnsFromSamples(extrema);
    scan.mergeRoots();
}
