// The second pass of a scan: what the samples cannot show, settled by the interval form of the
// function. Every block of pieces whose bounds exclude 0 holds no root; the others are halved
// down to single pieces and then below the sample step, where a new sign change is refined to
// a root (or a pole, or a jump) and the two sides of it are searched again, a dip toward zero
// is refined as a turn, and what no bounds settle within the budget is "undecided".
#pragma once

#include "analysis/block_bounds.h"
#include "analysis/curve_scan.h"

// Adds to `features` the roots (and, with Report, the turns) that the search finds and the
// samples missed, and the ranges it could not decide. The roots already in `features` are
// taken as found. Does nothing when the function has no interval form. Unsorted: the caller
// sorts and merges.
void searchWithBounds(const AnalysedFunction& f, const AnalysisRange& range, const CurveSamples& samples,
                      const ScanBounds& bounds, ScanExtrema extrema, CurveFeatures& features);
