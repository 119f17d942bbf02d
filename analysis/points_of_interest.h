// The points of interest of a graph's curves over a range: each curve's roots, minima and
// maxima, and where each pair of curves meets.
#pragma once

#include <vector>

#include "analysis/curve_scan.h"
#include "analysis/graph_curves.h"

struct Intersection {
    int first = 0;   // curve indices in the graph, first < second
    int second = 0;
    double x = 0;
    double y = 0;    // the first curve's value at x
};

// What a pair of curves has besides its intersections.
struct PairNote {
    int first = 0, second = 0;  // curve indices, first < second
    bool coincide = false;      // the curves agree at every sample: their "intersections" are all of x
    std::vector<XRange> undecided;  // where a crossing may hide that no bounds could rule out
};

struct GraphPoints {
    std::vector<CurveFeatures> curves;        // one for each curve of the graph, in its order
    std::vector<Intersection> intersections;  // by pair (first, then second), each pair's in increasing x
    std::vector<PairNote> pairs;              // only the pairs that coincide or have undecided ranges
};

// Intersections are looked for among at most this many curves (the first ones): every pair
// of a large sweep would take minutes for points no one could tell apart.
constexpr int maximumIntersectingCurves = 64;

// Every point of interest of every curve of the graph over the range; nothing when the range
// is not usable. Evaluates in silence.
void findGraphPoints(const AnalysisGraph& graph, const AnalysisRange& range, GraphPoints& points);

// The points of one curve and its intersections with every other curve of the graph (the
// selected curve of a graph window).
void findCurvePoints(const AnalysisGraph& graph, int curve, const AnalysisRange& range, CurveFeatures& features,
                     std::vector<Intersection>& intersections, std::vector<PairNote>* pairs = nullptr);

// Whether two curves' samples agree everywhere within rounding: both undefined, or both
// defined and equal within a few roundings of their size, and defined somewhere.
bool samplesCoincide(const CurveSamples& first, const CurveSamples& second);
