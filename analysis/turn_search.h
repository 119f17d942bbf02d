// The third pass of a curve's scan: the turns that neither the samples nor the roots show
// (sin(x)+2 over 1E6..1.1E6 turns 32 times in every sample step), settled by the slope
// enclosure of the curve's interval form. A stretch whose slope keeps one sign holds no turn;
// the others are halved, a turn is refined where the slope at a piece's ends changes sign and
// the two sides of it are searched again, and what the slope bounds leave open within the
// budget is "undecided": a turn may hide there.
#pragma once

#include "analysis/curve_scan.h"

// Adds to `features` the turns that the search finds and the ranges it could not decide;
// the turns already in `features` are taken as found. Only for a curve (not a difference)
// with an interval form. Unsorted: the caller sorts and merges.
void searchTurns(const AnalysedFunction& f, const AnalysisRange& range, const CurveSamples& samples,
                 CurveFeatures& features);
