// The values under the pointer on a drawing: what the readout box of the graph window shows.
#pragma once

#include <cstddef>
#include <string>

#include "plot/drawn_graph.h"

// A function curve drawn this close (in device units, to the segments of its polyline) to the
// pointer takes over the readout, on steep parts as on flat ones.
constexpr int curveSnapDistance = 6;

struct Readout {
    double x = 0;
    double y = 0;
    bool snapped = false;   // a curve is near: y is its value, else the pointer's own
    std::string curveName;
    bool hasParameter = false;  // snapped to a parametric or polar curve: t is where
    double t = 0;
};

// The readout at a device position, or false when the position lies outside the frame (or
// the drawing cannot map values). Near a function curve y is the curve's value at the
// pointer's x where that lies within the snap distance of the pointer, else (a steep part) x and
// y are those of the curve at the point of its drawing nearest to the pointer; the curve is named as the graph names it: its text as in the function text
// line, "CE's " before a comparison function, ", k=..." for a swept one. An evaluation never
// shows a message here: a sample with a domain error is no curve to snap to.
bool readoutAt(const DrawnGraph& drawn, int x, int y, Readout& out);

// How far (in device units) the drawn polyline of one function curve passes from a device
// position, measured to its segments as the readout measures them (segments that run along the
// frame's edge do not count). False when it comes no closer than the snap distance. Silent.
bool distanceToDrawnCurve(const DrawnGraph& drawn, const std::string& item, double k, int x, int y, double& distance);

// A curve's name as the readout gives it: the item's text (cut to 60 characters), "CE's " before
// a comparison function, ", k=..." in "%G" form after a swept one, as the sweep legend writes it
// for k values kSpacing apart.
std::string curveReadoutName(const std::string& item, bool comparison, bool swept, double k, long double kSpacing = 0);

// "x = ...   y = ..." in "%G" form, "   t = ..." on a parametric or polar curve, then the
// curve's name after three more blanks.
std::string readoutText(const Readout& readout);
