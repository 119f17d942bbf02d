// The selected curve of a graph window and its points of interest: its roots, minima and
// maxima and where it meets the other curves, over the frame's x range, found again for every
// drawing so that the marks follow every zoom and pan.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win32.h"
#include "plot/drawn_graph.h"

enum class MarkKind { Root, Minimum, Maximum, Intersection };

struct MarkedPoint {
    MarkKind kind = MarkKind::Root;
    double x = 0;
    double y = 0;
    std::string other;  // the other curve's name, for an intersection
};

struct GraphSelection {
    bool active = false;
    int curve = -1;        // among the drawing's curves, in the order they are drawn
    std::string text;      // the curve's text and k, to know it again in the next drawing
    double k = 0;
    bool comparison = false;
    std::string name;      // as the readout names it
    std::vector<MarkedPoint> points;  // in increasing x, kinds mixed
    std::vector<POINT> line;          // the curve again, drawn a little heavier over it
    // The x ranges where a root of the curve, or a crossing with another curve, may hide that
    // the analysis could neither find nor rule out: a hatched band on the frame's bottom edge.
    std::vector<std::pair<double, double>> undecided;
    COLORREF colour = 0;              // the curve's own colour
};

// The selected curve is shown this many pixels wide over the drawing.
constexpr int selectedCurveWidth = 2;

// A mark is this many pixels across, and the pointer takes it within this distance.
constexpr int markDiameter = 7;
constexpr int markReach = 5;

// The curve whose drawn line passes nearest the position (measured to its segments, as the
// readout snaps), within the readout's snap distance; -1 for none.
int curveNear(const DrawnGraph& drawn, POINT at);

// Selects curve (an index as curveNear gives it) and finds its points on the drawing. With
// coloured curves the line takes the palette colour the drawing gives that curve.
void selectCurve(const DrawnGraph& drawn, int curve, GraphSelection& selection, bool colouredCurves = false);

// Finds the selected curve's points again on a new drawing; ends the selection when the
// drawing no longer has that curve.
void followSelection(const DrawnGraph& drawn, GraphSelection& selection);

// The index of the mark within markReach of the position (the nearest), or -1.
int markNear(const DrawnGraph& drawn, const GraphSelection& selection, POINT at);

// Where a mark is drawn; false when it lies outside the frame.
bool markPosition(const DrawnGraph& drawn, const MarkedPoint& point, POINT& at);

// "root  x = ...  y = 0", "maximum  x = ...  y = ...", "intersection with cos(x)  x = ...
// y = ...": the values in "%.15G" form.
std::string markReadoutText(const MarkedPoint& point);

// "x, y" with every digit that tells the doubles apart, for the clipboard.
std::string markClipboardText(const MarkedPoint& point);
