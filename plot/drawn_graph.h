// What one drawing of a graph used: its frame and both axis scales, and the function curves it
// drew, so that the window showing it can read values off it without drawing again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plot/plot_layout.h"
#include "plot/sweep.h"

struct DrawnGraph {
    bool mapped = false;  // both axes were drawn and the frame can map values both ways
    PlotLayout layout;
    AxisScale xScale;
    AxisScale yScale;  // after the auto scale, when it was on
    bool yAutoScale = false;
    int xSteps = 0, ySteps = 0;  // the label intervals of a linear axis, as drawn

    // The function curves, in the order they were drawn: every item for every sweep step, the
    // main text's in blue, then the comparison text's in red. Data sets are not listed.
    int angleUnit = 0;
    Sweep sweep;
    FixedParameters fixed;
    bool sweepLegend = false;  // the curves are told apart by "k=..." on the legend line
    std::vector<std::string> mainFunctions;
    std::vector<std::string> comparisonFunctions;
    // The value of every sample those curves were drawn through, as evaluated, curve after curve
    // (curve c's sample i at c * 1000 + i), so that the readout reads the drawing instead of
    // evaluating it again; null when a text's curves held too many samples to keep.
    std::shared_ptr<const std::vector<double>> mainSamples;
    std::shared_ptr<const std::vector<double>> comparisonSamples;
};
