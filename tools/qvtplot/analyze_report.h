// What qvtplot analyze found in one graph, and its two texts: JSON for programs, an aligned
// table for people.
#pragma once

#include <string>
#include <vector>

#include "analysis/definite_integral.h"
#include "analysis/graph_curves.h"
#include "analysis/points_of_interest.h"
#include "analysis/slope.h"

struct ValueAt {
    double x = 0;
    bool defined = false;  // the curve has a value at x
    double y = 0;
    Slope slope;
};

struct AreaOver {
    double from = 0, to = 0;
    DefiniteIntegral area;
};

struct AnalysisReport {
    AnalysisGraph graph;
    AnalysisRange range;
    GraphPoints points;
    std::vector<std::vector<ValueAt>> values;  // for each curve, one for each --at
    std::vector<std::vector<AreaOver>> areas;  // for each curve, one for each --area
};

// The JSON object, on one line with its line feed:
//   {"curves": [{"name": ..., "comparison": ..., "k": ..., "roots": [...], "minima": [[x, y]...],
//    "maxima": [...], "values": [{"x", "y", "slope"}...], "areas": [{"from", "to", "value",
//    "error"}...]}...], "intersections": [{"curves": [first, second], "x", "y"}...]}
// Numbers are the shortest texts that read back to the same double; an undefined one is null.
std::string reportJson(const AnalysisReport& report);

// The points as rows of curve, kind, x and y (each curve's in increasing x, then the
// intersections, "with" the other curve), then the values and the areas asked for, each a
// table of aligned columns.
std::string reportTable(const AnalysisReport& report);

// The shortest text that reads back to the same double ("0.1", "3", "1e-14").
std::string shortestNumber(double value);
