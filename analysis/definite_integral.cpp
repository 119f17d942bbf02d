#include "analysis/definite_integral.h"

#include <algorithm>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <vector>

#include "analysis/boost_policy.h"
#include "plot/drawing_watch.h"

namespace {

constexpr double wantedRelativeError = 1e-12;
constexpr size_t pieceBudget = 2000;
// Unconverged, with |f| this many times its mean somewhere: infinite inside.
constexpr double infiniteGrowth = 1e6;

using Rule = boost::math::quadrature::gauss_kronrod<double, 15, analysis_policy::Quiet>;

struct Piece {
    double a, b;
    double value, error, l1;
};

bool lessError(const Piece& p, const Piece& q) { return p.error < q.error; }

struct Integrand {
    const AnalysedFunction& f;
    bool undefined = false;
    double largest = 0;  // the largest |f| met

    double operator()(double x) {
        double y = f(x);
        if (std::isnan(y)) {
            undefined = true;
            return 0.0;
        }
        largest = std::fmax(largest, std::fabs(y));
        return y;
    }
};

Piece applyRule(Integrand& integrand, double a, double b) {
    Piece piece{a, b, 0, 0, 0};
    // No halving inside Boost: the pieces are chosen here, over the whole range at once.
    piece.value = Rule::integrate([&](double x) { return integrand(x); }, a, b, 0, wantedRelativeError, &piece.error,
                                  &piece.l1);
    // Boost 1.74 gives a single rule's error for the interval mapped onto [-1, 1]: scaled back
    // to this piece's width here (its value and L1 norm come scaled already).
    piece.error *= (b - a) / 2;
    return piece;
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
    std::vector<Piece> pieces;  // a heap: the largest error first
    pieces.reserve(pieceBudget + 1);
    pieces.push_back(applyRule(integrand, a, b));
    double value = pieces[0].value, error = pieces[0].error;
    bool converged = false;
    while (!integrand.undefined && !drawingStopRequested()) {
        if (error <= wantedRelativeError * std::fabs(value)) {
            converged = true;
            break;
        }
        if (pieces.size() >= pieceBudget) break;
        std::pop_heap(pieces.begin(), pieces.end(), lessError);
        Piece worst = pieces.back();
        double mid = worst.a + (worst.b - worst.a) / 2;
        if (!(mid > worst.a && mid < worst.b)) break;  // no double left between its ends
        pieces.pop_back();
        for (Piece half : {applyRule(integrand, worst.a, mid), applyRule(integrand, mid, worst.b)}) {
            pieces.push_back(half);
            std::push_heap(pieces.begin(), pieces.end(), lessError);
        }
        // Summed afresh, so that no drift of running sums decides when to stop.
        value = error = 0;
        for (const Piece& p : pieces) {
            value += p.value;
            error += p.error;
        }
    }
    double l1 = 0;
    for (const Piece& p : pieces) l1 += p.l1;
    if (integrand.undefined || !std::isfinite(value) || !std::isfinite(error)) return result;
    if (!converged && integrand.largest > infiniteGrowth * l1 / (b - a)) return result;
    result.defined = true;
    result.value = sign * value;
    result.error = error;
    return result;
}
