// Zoom to Nice Limits: the present ranges rounded outward so that the labels read round
// numbers (0, 2.5, 5 rather than -13.8, -7.55, -1.3).
#pragma once

#include "plot/drawn_graph.h"
#include "plot/zoom.h"

// A linear axis from minimum to maximum in `steps` intervals: the limits become multiples of
// the smallest step of 1, 2, 2.5 or 5 times a power of ten that covers the range in that many
// intervals, so every label is a multiple of it; intervals left over go half below, half above
// (not past 0 where the range does not reach it). A reversed range stays reversed. False when
// the range is empty or the new limits or their span are not finite.
bool niceLinearLimits(double minimum, double maximum, int steps, double& low, double& high);

// A logarithmic axis: out to whole decades (a range inside one decade gets that decade).
bool niceDecades(double minimum, double maximum, double& low, double& high);

// The texts of the nice ranges of a drawing, each axis with its drawn steps; only X with the Y
// auto scale on. False when an axis cannot be rounded.
bool niceRangeTexts(const DrawnGraph& drawn, RangeTexts& out);
