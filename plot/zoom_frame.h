// The frame that new ranges will be drawn in, found without drawing, and the correction that
// keeps one value at one device point in it. The margin follows the width of the Y labels, so
// ranges that only shift or scale the old frame move a point the labels make wider or narrower;
// a logarithmic axis also ends at its last label rather than at its maximum.
#pragma once

#include "plot/drawn_graph.h"
#include "plot/zoom.h"

// The drawing that the next paint makes of the range texts: the layout from the same code as
// the drawing's (the label font and the area are the drawing's own), both scales with a
// logarithmic axis's decade span, and with the Y auto scale on the Y range it finds for the new
// X range (function curves only: a data set's range does not follow X). False when those ranges
// would not map values.
bool frameOfRanges(const DrawnGraph& drawn, const RangeTexts& texts, DrawnGraph& out);

// The range texts for values (a zoom or pan of drawn), moved along both axes so that the point
// (x, y) of the graph lies within one device unit of the device point (column, row) in
// the frame that the texts give; with the Y auto scale on only X is held. Each limit is written
// within half a device unit. The frame is laid out again after each move, as a move can change
// the labels once more. Where no move does it, spans up to 5% wider or narrower are tried; the
// closest is taken. Where the moved limits cannot be written, the values are written as they
// are, within a whole device unit (as rangeTextsOf does). False when not even that can be.
bool rangeTextsHolding(const DrawnGraph& drawn, RangeValues values, double x, double y, double column, double row,
                       RangeTexts& out);
