#include "analysis/slope.h"

#include <cmath>
#include <limits>

namespace {

constexpr int tableSize = 10;
constexpr double shrink = 1.4;
constexpr double wantedRelativeError = 1e-10;
// The steps shrink tenfold from one table to the next, at most this many times: from a few
// sample steps down past the nearest pole or kink of all but the closest ones.
constexpr int shrinkings = 24;
// Steps below this many doubles of x leave only rounding in the differences.
constexpr double fewestDoublesInStep = 64;
// The one-sided slopes agree with the central one within this many of their error estimates,
// and always within this share of the slope.
constexpr double agreementEstimates = 16;
constexpr double agreementShare = 1e-7;
// A one-sided slope alone (on a domain edge) must be at least this good.
constexpr double oneSidedShare = 1e-6;
// A table whose error estimate is above this share of its slope (or of |f(x)| / h where the
// slope is near 0) extrapolated nothing: its steps reach across a pole or a jump.
constexpr double usableShare = 1e-3;

enum class Side { Both, Right, Left };

// One Richardson table from step h, with the steps taken as the doubles x + h make them (the
// step is (x + h) - x), so that far from 0 the table extrapolates over the steps it really
// used. Central differences extrapolate in h^2, one-sided ones in h. Returns false when a
// difference met an undefined point.
bool riddersTable(const AnalysedFunction& f, double x, double fx, double h, Side side, Slope& best) {
    double table[tableSize][tableSize];
    double t[tableSize];
    best.error = std::numeric_limits<double>::infinity();
    best.value = 0;
    for (int i = 0; i < tableSize; ++i) {
        const double right = x + h, step = right - x, left = x - step;
        double difference = 0;
        if (side == Side::Both) difference = (f(right) - f(left)) / (right - left);
        else if (side == Side::Right) difference = (f(right) - fx) / step;
        else difference = (fx - f(left)) / (x - left);
        if (std::isnan(difference) || !(step > 0)) return false;
        table[0][i] = difference;
        t[i] = side == Side::Both ? step * step : step;
        for (int j = 1; j <= i; ++j) {
            // Neville's scheme toward t = 0: each column removes the next power of t.
            const double ratio = t[i] / (t[i - j] - t[i]);
            table[j][i] = table[j - 1][i] + (table[j - 1][i] - table[j - 1][i - 1]) * ratio;
            const double error = std::fmax(std::fabs(table[j][i] - table[j - 1][i]), std::fabs(table[j][i] - table[j - 1][i - 1]));
            if (error <= best.error) {
                best.error = error;
                best.value = table[j][i];
            }
        }
        // The diagonal drifting away by more than the best error means rounding now dominates.
        if (i > 0 && std::fabs(table[i][i] - table[i - 1][i - 1]) >= 2 * best.error) break;
        h /= shrink;
    }
    return std::isfinite(best.value) && std::isfinite(best.error);
}

bool usable(const Slope& table, double fx, double h) {
    return table.error <= usableShare * (std::fabs(table.value) + std::fabs(fx) / h);
}

bool agrees(const Slope& oneSided, const Slope& central) {
    const double allowed = agreementEstimates * (oneSided.error + central.error) + agreementShare * std::fabs(central.value);
    return std::fabs(oneSided.value - central.value) <= allowed;
}

void keepBetter(const Slope& candidate, Slope& kept) {
    if (kept.defined && kept.error <= candidate.error) return;
    kept = candidate;
    kept.defined = true;
}

}  // namespace

Slope slopeAt(const AnalysedFunction& f, double x, double start) {
    Slope result;
    const double fx = f(x);
    if (std::isnan(fx) || !(start > 0) || !std::isfinite(start)) return result;
    const double smallestStep = fewestDoublesInStep * (std::nextafter(std::fabs(x), HUGE_VAL) - std::fabs(x));
    Slope oneSided;  // the better one-sided slope where the central one had no value
    double h = start;
    for (int attempt = 0; attempt <= shrinkings && h >= smallestStep; ++attempt, h /= 10) {
        Slope central, forward, backward;
        const bool haveCentral = riddersTable(f, x, fx, h, Side::Both, central);
        const bool haveForward = riddersTable(f, x, fx, h, Side::Right, forward) && usable(forward, fx, h);
        const bool haveBackward = riddersTable(f, x, fx, h, Side::Left, backward) && usable(backward, fx, h);
        if (!haveCentral) {
            // Beside a domain edge: smaller steps may fit on both sides; if none do, one side's.
            if (haveForward) keepBetter(forward, oneSided);
            if (haveBackward) keepBetter(backward, oneSided);
            continue;
        }
        // Where the two sides disagree, the steps reach across a pole, a jump or a kink: shrink
        // them toward x until they agree. Once they agreed, a disagreement is rounding.
        if (!(usable(central, fx, h) && haveForward && haveBackward && agrees(forward, central) &&
              agrees(backward, central))) {
            if (result.defined) break;
            continue;
        }
        if (!result.defined || central.error < result.error) {
            result = central;
            result.defined = true;
        }
        if (result.error <= wantedRelativeError * std::fabs(result.value)) break;
    }
    if (result.defined) return result;
    if (oneSided.defined && oneSided.error <= oneSidedShare * std::fabs(oneSided.value)) return oneSided;
    return Slope{};
}

double slopeStartStep(double step, double x, bool logarithmic) {
    double h = 20 * step;
    if (logarithmic) h = std::fmin(h, 0.5 * std::fabs(x));
    return h;
}

double slopeStartInRange(const AnalysisRange& range, double x) {
    double step = rangeIsUsable(range) ? scanStepAt(range, x) : 0;
    if (!(step > 0) || !std::isfinite(step)) step = 1e-3 * std::fmax(std::fabs(x), 1);
    return slopeStartStep(step, x, range.logarithmic && x > 0);
}
