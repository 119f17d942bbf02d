// Label values of the axes: those of a linear axis and their spacing, the multipliers of a
// logarithmic decade, the label values of a logarithmic axis, and the length of the tick marks.
#pragma once

#include <span>

#include "plot/plot_layout.h"

enum class Axis { X, Y };

// Value of label j of a linear axis from minimum to maximum in `steps` intervals:
// minimum + (maximum - minimum) * j / steps. Where that overflows although both ends are finite
// (-1E+308 to 1E+308) it is computed in a wider type, so every label lies between the ends.
double linearLabelValue(double minimum, double maximum, int j, int steps);

// The spacing between the labels of a linear axis, |maximum - minimum| / steps, in a type wide
// enough that it never overflows.
long double linearLabelSpacing(double minimum, double maximum, int steps);

// The multipliers of the labels within one decade for n labels per decade; empty when n is
// not one of 1, 2, 3, 4, 5, 9.
std::span<const double> labelMultipliers(int labelsPerDecade);

// Value of label j of a logarithmic axis starting at b with n labels per decade: the
// multipliers of one decade, then of the next one ten times larger, and so on. Label values
// are multiples of b. n must be valid for labelMultipliers; j below 0 gives b.
double logLabelValue(double b, int labelsPerDecade, int j);

// Number of labels of a logarithmic axis from b to e: ceil(n log10(e / b)) + 1, and 1 when
// the maximum is not above the minimum (only the first label is shown then).
int logLabelCount(double b, double e, int labelsPerDecade);

// Tick length of an axis: half the area across it with grid lines on (so the ticks from both
// sides meet), else a fortieth of the frame's inside.
int tickLength(const PlotLayout& layout, Axis axis, bool gridLines);
