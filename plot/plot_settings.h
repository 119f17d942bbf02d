// The settings of one drawing, read from the main window's controls at the moment of drawing.
#pragma once

#include <string>

#include "document/graph_settings.h"
#include "plot/sweep.h"

struct PlotSettings {
    std::string yAxisTitle;  // at most 127 characters
    std::string xAxisTitle;  // at most 63
    std::string mainTitle;   // at most 63
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int xSteps = 1, ySteps = 1;  // 0 read as 1; negative values stay
    std::string functionText;    // after preprocessInput
    std::string comparisonText;  // as the control holds it
    bool sweepLegend = false;    // parmSteps was not 0
    Sweep sweep;                 // steps at least 1, at most maximumSweepSteps
    FixedParameters fixed;
    int angleUnit = 0;
    int gridLines = 0;
    int yAutoScale = 0;
    GraphType graphType = GraphType::Linear;
    std::string timeStamp;
};

constexpr size_t titleLimit = 63;
constexpr size_t yAxisTitleLimit = 127;
constexpr size_t numericFieldLimit = 63;

// Reads every field in the drawing's order, cutting titles and numeric texts to their limits.
void readPlotSettings(PlotSettings& settings);

inline bool xAxisIsLogarithmic(GraphType type) { return type == GraphType::LogX || type == GraphType::LogLog; }
inline bool yAxisIsLogarithmic(GraphType type) { return type == GraphType::LogY || type == GraphType::LogLog; }
