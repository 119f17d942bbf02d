#include "analysis/slope.h"

#include <cmath>
#include <limits>

namespace {

constexpr int tableSize = 10;
constexpr double shrink = 1.4;
constexpr double wantedRelativeError = 1e-10;
constexpr int restarts = 3;

// One Richardson table from step h. Returns false when a difference met an undefined point.
bool riddersTable(const AnalysedFunction& f, double x, double h, Slope& best) {
    double table[tableSize][tableSize];
    best.error = std::numeric_limits<double>::infinity();
    for (int i = 0; i < tableSize; ++i) {
        double right = x + h, left = x - h;
        double difference = (f(right) - f(left)) / (right - left);
        if (std::isnan(difference)) return false;
        table[0][i] = difference;
        double factor = shrink * shrink;
        for (int j = 1; j <= i; ++j) {
            // Each column removes the next even power of h from the error.
            table[j][i] = (table[j - 1][i] * factor - table[j - 1][i - 1]) / (factor - 1);
            factor *= shrink * shrink;
            double error = std::fmax(std::fabs(table[j][i] - table[j - 1][i]), std::fabs(table[j][i] - table[j - 1][i - 1]));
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

}  // namespace

Slope slopeAt(const AnalysedFunction& f, double x, double start) {
    Slope result;
    if (std::isnan(f(x)) || !(start > 0) || !std::isfinite(start)) return result;
    double h = start;
    for (int attempt = 0; attempt <= restarts; ++attempt, h /= 10) {
        Slope table;
        if (!riddersTable(f, x, h, table)) continue;
        if (!result.defined || table.error < result.error) {
            result = table;
            result.defined = true;
        }
        if (result.error <= wantedRelativeError * std::fabs(result.value)) break;
    }
    return result;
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
