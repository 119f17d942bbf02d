#include "analysis/definite_integral.h"

#include <algorithm>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/boost_policy.h"
#include "analysis/function_bounds.h"
#include "plot/drawing_watch.h"

namespace {

constexpr double wantedRelativeError = 1e-12;
constexpr size_t pieceBudget = 2000;
// Unconverged, with |f| this many times its mean somewhere: infinite inside.
constexpr double infiniteGrowth = 1e6;
// Points inside the range where f has no value but has one on both sides (1/sqrt(abs(x)) and
// sin(x)/x at 0) become ends of pieces, at most this many; the probe beside such a point is
// this share of its piece.
constexpr int gapPointBudget = 16;
constexpr double besideGapShare = 1e-9;
// Pieces bounded, at most this many: a narrow peak between the nodes is found within about 50
// halvings of its piece. Bounds that two halvings in a row leave as wide on both halves (sn's
// are -1 to 1 everywhere) tell nothing, and the halves of such a piece are no longer bounded.
constexpr int boundedPieceBudget = 256;
constexpr int flatHalvingsAtMost = 2;
// A piece's bounds call for a split when what they allow beyond the values at the nodes is
// above this share of the integral so far (and above its error estimate).
constexpr double unseenShare = 1e-3;
constexpr double spreadShare = 0.25;

using Rule = boost::math::quadrature::gauss_kronrod<double, 15, analysis_policy::Quiet>;

struct Piece {
    double a, b;
    double value, error, l1;
    double unseen;       // what the bounds allow beyond the values seen, times the width
    double boundsWidth;  // of the bounds that gave unseen
    double undefinedAt;  // a node where f had no value, or NaN
    int flatHalvings;    // halvings in a row that left the bounds as wide as before
};

bool lessError(const Piece& p, const Piece& q) { return std::fmax(p.error, p.unseen) < std::fmax(q.error, q.unseen); }

struct Integrand {
    const AnalysedFunction& f;
    double largest = 0;  // the largest |f| met
    // Of the current piece's nodes:
    double undefinedAt = std::numeric_limits<double>::quiet_NaN();
    double lowest = HUGE_VAL, highest = -HUGE_VAL;

    double operator()(double x) {
        double y = f(x);
        if (std::isnan(y)) {
            if (std::isnan(undefinedAt)) undefinedAt = x;
            return 0.0;
        }
        largest = std::fmax(largest, std::fabs(y));
        lowest = std::fmin(lowest, y);
        highest = std::fmax(highest, y);
        return y;
    }
};

Piece applyRule(Integrand& integrand, double a, double b, bool useBounds) {
    Piece piece{a, b, 0, 0, 0, 0, HUGE_VAL, std::numeric_limits<double>::quiet_NaN(), 0};
    integrand.undefinedAt = std::numeric_limits<double>::quiet_NaN();
    integrand.lowest = HUGE_VAL;
    integrand.highest = -HUGE_VAL;
    // No halving inside Boost: the pieces are chosen here, over the whole range at once.
    piece.value = Rule::integrate([&](double x) { return integrand(x); }, a, b, 0, wantedRelativeError, &piece.error,
                                  &piece.l1);
    // Boost 1.74 gives a single rule's error for the interval mapped onto [-1, 1]: scaled back
    // to this piece's width here (its value and L1 norm come scaled already).
    piece.error *= (b - a) / 2;
    piece.undefinedAt = integrand.undefinedAt;
    if (useBounds && std::isnan(piece.undefinedAt)) {
        const FunctionBounds bounds = boundsOver(integrand.f, a, b);
        if (bounds.known && !bounds.undefinedEverywhere) {
            // Beyond the nodes' values by more than a share of their spread, the bounds allow
            // what the rule may have missed (a peak between the nodes). Less is what the
            // bounds of a smooth piece allow beside its outermost nodes.
            const double beyond = std::fmax(bounds.hi - integrand.highest, integrand.lowest - bounds.lo);
            const double spread = integrand.highest - integrand.lowest;
            piece.unseen = beyond > spreadShare * spread ? beyond * (b - a) : 0;
            if (std::isnan(piece.unseen)) piece.unseen = HUGE_VAL;
            piece.boundsWidth = bounds.hi - bounds.lo;
        }
    }
    return piece;
}

// Whether x, where f has no value, is a single point of it: f has values a hair to both sides.
bool isGapPoint(const AnalysedFunction& f, double x, double a, double b) {
    const double hair = std::fmax(besideGapShare * (b - a), 4 * (std::nextafter(std::fabs(x), HUGE_VAL) - std::fabs(x)));
    return x - hair > a && x + hair < b && !std::isnan(f(x - hair)) && !std::isnan(f(x + hair));
}

}  // namespace

DefiniteIntegral integrate(const AnalysedFunction& f, double a, double b) {
    DefiniteIntegral result;
    if (!std::isfinite(a) || !std::isfinite(b)) return result;
    if (a == b) {
        result.defined = true;
        return result;
    }
    const double sign = b < a ? -1.0 : 1.0;
    if (b < a) std::swap(a, b);

    Integrand integrand{f};
    int gapPoints = 0, boundedPieces = 1;
    std::vector<Piece> pieces;  // a heap: the largest error (or unseen part) first
    pieces.reserve(pieceBudget + 2 * gapPointBudget + 1);
    bool undefined = false;
    // A new piece joins the heap, or, where a node found f without a value, is split there
    // when that is a single point of it (the point is then an end, where no node lies).
    auto add = [&](const Piece& first) {
        std::vector<Piece> waiting{first};
        while (!waiting.empty() && !undefined) {
            Piece p = waiting.back();
            waiting.pop_back();
            if (!std::isnan(p.undefinedAt)) {
                if (gapPoints >= gapPointBudget || !isGapPoint(f, p.undefinedAt, p.a, p.b)) {
                    undefined = true;
                    return;
                }
                ++gapPoints;
                waiting.push_back(applyRule(integrand, p.a, p.undefinedAt, false));
                waiting.push_back(applyRule(integrand, p.undefinedAt, p.b, false));
                continue;
            }
            pieces.push_back(p);
            std::push_heap(pieces.begin(), pieces.end(), lessError);
        }
    };
    add(applyRule(integrand, a, b, true));
    double value = 0, error = 0, unseen = 0;
    auto sum = [&]() {
        // Summed afresh, so that no drift of running sums decides when to stop.
        value = error = unseen = 0;
        for (const Piece& p : pieces) {
            value += p.value;
            error += p.error;
            unseen = std::fmax(unseen, p.unseen);
        }
    };
    auto allowed = [&]() { return std::fmax(unseenShare * std::fabs(value), error); };
    sum();
    bool converged = false;
    while (!undefined && !searchStopRequested()) {
        if (error <= wantedRelativeError * std::fabs(value) && unseen <= allowed()) {
            converged = true;
            break;
        }
        if (pieces.size() >= pieceBudget) break;
        std::pop_heap(pieces.begin(), pieces.end(), lessError);
        Piece worst = pieces.back();
        double mid = worst.a + (worst.b - worst.a) / 2;
        if (!(mid > worst.a && mid < worst.b)) break;  // no double left between its ends
        pieces.pop_back();
        const bool bounded = worst.flatHalvings < flatHalvingsAtMost && boundedPieces + 2 <= boundedPieceBudget;
        if (bounded) boundedPieces += 2;
        Piece lower = applyRule(integrand, worst.a, mid, bounded), upper = applyRule(integrand, mid, worst.b, bounded);
        // Where one half's bounds narrowed, they tell where the rest lies (a peak on the
        // halving point keeps both halves' bounds up, but their other halves' fall).
        const bool narrowed = lower.boundsWidth < worst.boundsWidth || upper.boundsWidth < worst.boundsWidth;
        for (Piece* half : {&lower, &upper}) {
            half->flatHalvings = narrowed ? 0 : worst.flatHalvings + 1;
            if (half->flatHalvings >= flatHalvingsAtMost) half->unseen = 0;  // bounds that tell nothing
        }
        add(lower);
        add(upper);
        sum();
    }
    double l1 = 0;
    for (const Piece& p : pieces) l1 += p.l1;
    if (undefined || !std::isfinite(value) || !std::isfinite(error)) return result;
    if (!converged && integrand.largest > infiniteGrowth * l1 / (b - a)) return result;
    result.defined = true;
    result.value = sign * value;
    // Never a claim of exactness the rule cannot make: at least a rounding of what it summed.
    result.error = std::fmax(error, std::numeric_limits<double>::epsilon() * l1);
    return result;
}
