// The analysis drawn by render, on the command line: --derivatives, --integrals, --tangent X,
// --area X1:X2 and --curve N (the curve the tangent and the area belong to, counted from 1 as
// analyze lists them; the first when not given).
#pragma once

#include <string>

#include "document/view_options.h"

struct AnalysisArguments {
    bool derivatives = false, integrals = false;
    bool tangent = false, area = false, curveGiven = false;
    double tangentX = 0, areaFrom = 0, areaTo = 0;
    int curve = 1;
};

// The options as the drawing takes them; problem set (and view untouched) when --curve came
// without a tangent or an area to apply to.
void applyAnalysisArguments(const AnalysisArguments& arguments, CurveAnalysisView& view, std::string& problem);

// The curve --tangent and --area name must be one of the graph's `curveCount` function curves:
// empty when it is (or neither is drawn), else the problem, naming the graph file.
std::string curveNumberProblem(const CurveAnalysisView& view, std::size_t curveCount, const std::string& graphFile);
