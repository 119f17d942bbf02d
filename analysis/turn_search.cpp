#include "analysis/turn_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/block_bounds.h"
#include "analysis/extremum_refinement.h"
#include "analysis/function_bounds.h"
#include "analysis/search_pieces.h"
#include "plot/drawing_watch.h"

namespace {

using namespace search_pieces;

// Slope runs per curve, and how many more each turn found earns (its refinement and the
// proofs of its two sides cost about that), up to a ceiling that keeps a search below a
// second or so.
constexpr long firstBudget = 20000;
constexpr long budgetPerTurn = 24;
constexpr long largestBudget = 2000000;
// Halvings in a row where the slope has one sign at the ends and the middle of a piece and
// its bounds still hold 0 on both halves, before the piece is given up as undecided: there the
// bounds overestimate at every scale (sin(x)/x beside 0, where the slope's two terms cancel),
// and halving would only multiply the pieces.
constexpr int idleHalvings = 6;
// Pieces beside a turn whose bounds may fail to keep one sign before the rest of that side
// goes to the halving search.
constexpr int sideMisses = 8;

// The slope's sign at a point besides -1 and +1.
constexpr int level = 0;
constexpr int unclear = 2;
constexpr signed char signNotYet = 3;
constexpr int unknownSign = 4;  // not asked for yet
constexpr double notATurn = std::numeric_limits<double>::quiet_NaN();

bool opposite(int sa, int sb) { return (sa == 1 && sb == -1) || (sa == -1 && sb == 1); }

struct TurnSearch {
    const AnalysedFunction& f;
    const AnalysisRange& range;
    const CurveSamples& s;
    CurveFeatures& out;
    SettledPoints settled;  // the turns found
    long budget = firstBudget;
    long granted = firstBudget;
    // The sign of the slope at each sample (signNotYet until asked for).
    std::array<signed char, scanPoints> sampleSigns{};

    SlopeBounds slopeOver(double a, double b) {
        --budget;
        return slopeOfCurve(*f.curve, a, b);
    }

    // The slope's sign at x: rising, falling, level (0 is an end of its bounds, as where f
    // underflows beside a narrow bump) or unclear (bounds around 0, or none).
    int signAt(double x) {
        const SlopeBounds slope = slopeOver(x, x);
        if (slope.sign() != 0) return slope.sign();
        return slope.known && (slope.lo == 0 || slope.hi == 0) ? level : unclear;
    }

    int signAtSample(int i) {
        signed char& sign = sampleSigns[static_cast<size_t>(i)];
        if (sign == signNotYet) sign = static_cast<signed char>(signAt(s.x[static_cast<size_t>(i)]));
        return sign;
    }

    void undecided(double a, double b) { addUndecided(out.undecided, a, b); }

    void block(const SampleBlock& b) {
        if (searchStopRequested()) return;
        const double a = s.x[static_cast<size_t>(b.first)], z = s.x[static_cast<size_t>(b.last)];
        if (settled.cover(a, z)) return;
        if (budget <= 0) {
            undecided(a, z);
            return;
        }
        const SlopeBounds slope = slopeOver(a, z);
        if (slope.keepsDirection() || settles(slope, a, z)) return;
        if (b.isPiece()) {
            piece(a, z, signAtSample(b.first), signAtSample(b.last), 0, &slope);
            return;
        }
        block(b.lower());
        block(b.upper());
    }

    // Whether bounds without a known slope settle [a, b]: no value anywhere, or (a step of the
    // text with no slope enclosure) nothing to halve toward, which leaves it undecided.
    bool settles(const SlopeBounds& slope, double a, double b) {
        if (slope.known) return false;
        if (!slope.value.known || slope.value.undefinedEverywhere) return true;
        const FunctionBounds& v = slope.value;
        if (v.mayJump || v.mayBeUndefined || v.unbounded()) return false;  // a pole, jump or edge to find
        undecided(a, b);
        return true;
    }

    // [a, b], with the slope's signs sa and sb at its ends.
    // idle: the halvings in a row so far that showed one sign throughout.
    void piece(double a, double b, int sa, int sb, int depth, const SlopeBounds* given, int idle = 0) {
        if (searchStopRequested() || settled.cover(a, b)) return;
        SlopeBounds slope;
        if (given != nullptr) {
            slope = *given;
        } else {
            if (budget <= 0) {
                undecided(a, b);
                return;
            }
            slope = slopeOver(a, b);
        }
        if (slope.keepsDirection() || settles(slope, a, b)) return;
        if (!std::isnan(settled.inside(a, b))) {
            besideTurns(a, b, sa, sb, depth);
            return;
        }
        if (slope.known && opposite(sa, sb) && turnIn(a, b, sa, sb, depth)) return;
        const double m = splitPoint(a, b);
        if (!canHalve(range, a, b, m, turnNeighbourhood) || depth >= deepestHalving) {
            // A slope known and around 0 leaves a turn possible; a pole, a jump or a domain's
            // edge this narrow is no turn.
            if (slope.known) undecided(a, b);
            return;
        }
        const int sm = signAt(m);
        if (slope.known && sa == unclear && sb == unclear && sm == unclear) {
            // No point of the piece shows which way f goes, and the bounds keep 0 inside: an
            // identity the bounds cannot see (sin(x)^2+cos(x)^2), where halving would only
            // multiply the pieces.
            undecided(a, b);
            return;
        }
        if (budget < 2) {
            undecided(a, b);
            return;
        }
        const SlopeBounds lower = slopeOver(a, m), upper = slopeOver(m, b);
        const bool bothOpen = lower.known && upper.known && !lower.keepsDirection() && !upper.keepsDirection();
        const int nextIdle = bothOpen && sa == sm && sm == sb && std::abs(sa) == 1 ? idle + 1 : 0;
        if (nextIdle > idleHalvings) {
            undecided(a, b);
            return;
        }
        piece(a, m, sa, sm, depth + 1, &lower, nextIdle);
        piece(m, b, sm, sb, depth + 1, &upper, nextIdle);
    }

    // [a, b] with turns settled inside: the stretches between their neighbourhoods, and
    // between them and the ends.
    void besideTurns(double a, double b, int sa, int sb, int depth) {
        // A copy: the stretches may settle more turns.
        const std::vector<double>& all = settled.points;
        const std::vector<double> turns(std::upper_bound(all.begin(), all.end(), a), std::lower_bound(all.begin(), all.end(), b));
        double u = a, turnBefore = notATurn;
        int su = sa;
        for (const double c : turns) {
            const double reach = turnNeighbourhood(range, c);
            stretch(u, c - reach, su, unknownSign, turnBefore, c, depth);
            u = std::fmax(u, c + reach);
            su = unknownSign;
            turnBefore = c;
        }
        stretch(u, b, su, sb, turnBefore, notATurn, depth);
    }

    // [u, v] between the turn before it (or none) and the one after it (or none): one run of
    // the slope settles most such stretches; the rest are walked from the turns beside them.
    void stretch(double u, double v, int su, int sv, double before, double after, int depth) {
        if (!(u < v) || searchStopRequested()) return;
        if (budget <= 0) {
            undecided(u, v);
            return;
        }
        if (slopeOver(u, v).keepsDirection()) return;
        const bool fromBefore = !std::isnan(before), fromAfter = !std::isnan(after);
        if (fromBefore && fromAfter) {
            const double m = splitPoint(u, v);
            sideOfTurn(before, u, m, unknownSign, depth);
            sideOfTurn(after, v, m, unknownSign, depth);
        } else if (fromBefore) {
            sideOfTurn(before, u, v, sv, depth);
        } else if (fromAfter) {
            sideOfTurn(after, v, u, su, depth);
        } else {
            piece(u, v, known(su, u), known(sv, v), depth + 1, nullptr);
        }
    }

    int known(int sign, double x) { return sign == unknownSign ? signAt(x) : sign; }

    // From `start`, beside the turn at c, to `end` (where the slope's sign is sEnd, or unknownSign): proves
    // the slope keeps its sign there, or hands what is left to the halving search. Beside a
    // turn the slope is about as small as the distance to it, and its bounds overestimate in
    // proportion to a piece's width, so pieces start as wide as that distance and double while
    // their bounds keep one sign.
    void sideOfTurn(double c, double start, double end, int sEnd, int depth) {
        const bool rightward = end > start;
        double u = start;
        double width = std::fabs(start - c);
        int misses = 0;
        while (u != end && !searchStopRequested() && budget > 0) {
            const double v = rightward ? std::fmin(u + width, end) : std::fmax(u - width, end);
            if (v == u) break;
            if (slopeOver(std::fmin(u, v), std::fmax(u, v)).keepsDirection()) {
                u = v;
                width *= 2;
                continue;
            }
            if (++misses > sideMisses) break;
            width /= 4;
        }
        if (u == end) return;
        const int su = signAt(u), se = known(sEnd, end);
        if (rightward) piece(u, end, su, se, depth + 1, nullptr);
        else piece(end, u, se, su, depth + 1, nullptr);
    }

    // The slope rises on one end of [a, b] and falls on the other: a turn inside, refined and
    // taken, then the two sides of it searched. False when the refinement places none.
    bool turnIn(double a, double b, int sa, int sb, int depth) {
        const bool maximum = sa > 0;
        const double fa = f(a), fb = f(b);
        if (std::isnan(fa) || std::isnan(fb)) return false;
        const double endY = std::fabs(fa) > std::fabs(fb) ? fa : fb;
        const RefinedExtremum e = refineExtremum(f, maximum, a, b, endY, b - a);
        if (e.outcome != ExtremumOutcome::Found || !(e.x > a && e.x < b)) return false;
        (maximum ? out.maxima : out.minima).push_back({e.x, e.y});
        settled.settle(e.x);
        const long more = std::min(budgetPerTurn, largestBudget - granted);
        if (more > 0) {
            budget += more;
            granted += more;
        }
        besideTurns(a, b, sa, sb, depth);
        return true;
    }
};

}  // namespace

void searchTurns(const AnalysedFunction& f, const AnalysisRange& range, const CurveSamples& samples,
                 CurveFeatures& features) {
    if (f.curve == nullptr || f.minus != nullptr || f.curve->intervalSteps == nullptr) return;
    TurnSearch search{f, range, samples, features, SettledPoints{range, {}, turnNeighbourhood}};
    search.sampleSigns.fill(signNotYet);
    for (const auto* turns : {&features.minima, &features.maxima})
        for (const PointXY& turn : *turns) search.settled.points.push_back(turn.x);
    // An end of the range where the slope is 0 (cn(x,k) from 0) is a turn that is no turn
    // inside: its neighbourhood is settled as one's would be, since bounds that reach it
    // cannot keep one sign.
    for (int end : {0, scanSteps})
        if (std::abs(search.signAtSample(end)) != 1) search.settled.points.push_back(samples.x[static_cast<size_t>(end)]);
    std::sort(search.settled.points.begin(), search.settled.points.end());
    // The turns known already cost their blocks' halving and their sides' proofs as well.
    search.budget = search.granted =
        std::min(largestBudget, firstBudget + budgetPerTurn * static_cast<long>(search.settled.points.size()));
    search.block(SampleBlock{});
}
