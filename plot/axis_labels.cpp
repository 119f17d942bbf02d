#include "plot/axis_labels.h"

#include <cfloat>
#include <cmath>

// The span of two finite doubles, and its multiples by a label's index, fit in long double.
static_assert(LDBL_MAX_EXP > DBL_MAX_EXP, "long double must have a wider range than double");

namespace {
constexpr double one[] = {1};
constexpr double two[] = {1, 2};
constexpr double three[] = {1, 2, 5};
constexpr double four[] = {1, 2, 4, 8};
constexpr double five[] = {1, 2, 3, 5, 8};
constexpr double nine[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
}  // namespace

double linearLabelValue(double minimum, double maximum, int j, int steps) {
    double value = minimum + (maximum - minimum) * j / steps;
    if (std::isfinite(value) || !std::isfinite(minimum) || !std::isfinite(maximum)) return value;
    return static_cast<double>(minimum + (static_cast<long double>(maximum) - minimum) * j / steps);
}

long double linearLabelSpacing(double minimum, double maximum, int steps) {
    if (steps == 0) return 0;
    return std::fabs((static_cast<long double>(maximum) - minimum) / steps);
}

std::span<const double> labelMultipliers(int labelsPerDecade) {
    switch (labelsPerDecade) {
    case 1: return one;
    case 2: return two;
    case 3: return three;
    case 4: return four;
    case 5: return five;
    case 9: return nine;
    default: return {};
    }
}

double logLabelValue(double b, int labelsPerDecade, int j) {
    std::span<const double> multipliers = labelMultipliers(labelsPerDecade);
    if (multipliers.empty() || j < 0) return b;
    int n = static_cast<int>(multipliers.size());
    // Stepping decade by decade, as the labels are drawn, so every label is b times an exact
    // power of ten times its multiplier.
    double decadeBase = b;
    for (int i = 0; i < j / n; ++i) decadeBase *= 10;
    int index = j % n;
    return index == 0 ? decadeBase : decadeBase * multipliers[static_cast<size_t>(index)];
}

int logLabelCount(double b, double e, int labelsPerDecade) {
    double decades = std::log10(e / b);
    int count = toDeviceInt(std::ceil(labelsPerDecade * decades));
    // A maximum not above the minimum (or an infinite one) leaves no labels beyond the first.
    if (!(decades > 0) || count == invalidDeviceInt) return 1;
    return count + 1;
}

int tickLength(const PlotLayout& layout, Axis axis, bool gridLines) {
    if (axis == Axis::X) return gridLines ? layout.height / 2 : layout.plotHeight / 40;
    return gridLines ? layout.width / 2 : layout.plotWidth / 40;
}
