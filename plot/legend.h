// The legend line one text line above the frame: the sweep values k=..., then the fixed
// parameters k2, k3, k4, written one after the other from the left.
#pragma once

#include "platform/win32.h"
#include "plot/plot_layout.h"
#include "plot/sweep.h"

struct LegendLine {
    int column = 0;  // characters written so far
};

// Writes text at the legend line's next column and advances it.
void drawLegendText(HDC hdc, const PlotLayout& layout, LegendLine& legend, const char* text, int length);

// "k=%G" for the last sweep step, "k=%G, " for every other one.
void drawSweepLegend(HDC hdc, const PlotLayout& layout, LegendLine& legend, double k, long double spacing,
                     bool lastStep);

// "k2=..; k3=..; k4=..", with "; " before k2 too when the sweep legend was written.
void drawFixedParameterLegend(HDC hdc, const PlotLayout& layout, LegendLine& legend, const FixedParameters& fixed,
                              bool sweepLegendShown);
