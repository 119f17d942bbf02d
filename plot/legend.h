// The legend line one text line above the frame: the sweep values k=..., then the fixed
// parameters k2, k3, k4, written one after the other from the left.
#pragma once

#include "platform/win32.h"
#include "plot/plot_layout.h"
#include "plot/sweep.h"

struct LegendLine {
    int column = 0;  // characters written so far
    // Cut legends: the columns the line may fill (-1: no limit, as in the classic look). An
    // entry that would pass limit - 5 is written as "..." instead (after the "; " that opens
    // it, if it opens with one), and the line ends there.
    int limit = -1;
    bool ended = false;  // "..." has been written
};

// The text that ends a cut legend or text line.
inline constexpr char legendCutMark[] = "...";
inline constexpr int legendCutMarkLength = 3;
// The columns a cut line keeps free for its end: a separator and the "...".
inline constexpr int legendCutRoom = legendCutMarkLength + 2;

// Writes text at the legend line's next column and advances it; on a cut line, "..." instead
// when it does not fit, and nothing after that.
void drawLegendText(HDC hdc, const PlotLayout& layout, LegendLine& legend, const char* text, int length);

// "k=%G" for the last sweep step, "k=%G, " for every other one.
void drawSweepLegend(HDC hdc, const PlotLayout& layout, LegendLine& legend, double k, long double spacing,
                     bool lastStep);

// "k2=..; k3=..; k4=..", with "; " before k2 too when the sweep legend was written.
void drawFixedParameterLegend(HDC hdc, const PlotLayout& layout, LegendLine& legend, const FixedParameters& fixed,
                              bool sweepLegendShown);
