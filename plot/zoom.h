// Zoom and pan arithmetic on a drawing: new axis ranges from a rubber band, a wheel step about
// a point, or a drag, and the texts that the range fields get. Every axis works in its axis
// units (the logarithm on a logarithmic axis), so a logarithmic range stays positive.
#pragma once

#include <string>

#include "plot/drawn_graph.h"

// The four range fields as texts; hasY is false when only the X range is written (Y auto
// scale on: its fields are disabled and the drawing finds its own Y range).
struct RangeTexts {
    std::string xMin, xMax, yMin, yMax;
    bool hasY = true;
};

struct RangeValues {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

// One wheel notch zooms in (away from the user) or out by this factor.
constexpr double wheelZoomFactor = 1.25;
// A rubber band smaller than this either way is a click, not a zoom.
constexpr int smallestZoomBand = 5;

// The ranges of the rectangle between two device points (its edges become the limits; the
// left edge the X minimum, the bottom edge the Y minimum). False when the drawing is not
// mapped or the rectangle is smaller than smallestZoomBand either way.
bool bandRanges(const DrawnGraph& drawn, int x0, int y0, int x1, int y1, RangeValues& out);

// The ranges after zooming the frame's span by scale about the device point (scale below 1
// zooms in); the value under the point stays under it.
bool zoomRanges(const DrawnGraph& drawn, int x, int y, double scale, RangeValues& out);

// The ranges after dragging the graph by (dx, dy) device units: the limits move against the
// drag, so the graph follows the pointer.
bool panRanges(const DrawnGraph& drawn, int dx, int dy, RangeValues& out);

// The texts of new ranges, each limit as short as keeps it within one device unit of the
// drawing. False when they cannot be written: a limit not finite, not positive on a
// logarithmic axis, the two limits of an axis reading as the same number, or a linear span
// between them that is not a finite double.
bool rangeTextsOf(const DrawnGraph& drawn, const RangeValues& values, RangeTexts& out);
// The same, each limit within the given number of device units.
bool rangeTextsWithin(const DrawnGraph& drawn, const RangeValues& values, double deviceUnits, RangeTexts& out);

// Whether the labels of the ranges, with the drawing's steps, still tell their values apart:
// false when two adjacent labels of an axis would print the same text. A zoom in stops there.
bool labelsTellApart(const DrawnGraph& drawn, const RangeTexts& texts);
