// The axes: tick marks (or grid lines) along the frame and the number labels beside them,
// drawn with the device context's current pen and font.
#pragma once

#include "platform/win32.h"
#include "plot/axis_labels.h"
#include "plot/plot_layout.h"

// Draws one axis. steps is the number of intervals of a linear axis, or the labels per decade
// of a logarithmic one. A logarithmic axis is checked first: with a bound not above 0, or a
// labels-per-decade count not offered, a "Log-scale error" message is shown and false returned
// (the drawing stops). Sets scale.decadeSpan of a logarithmic axis. With gridLines and
// lightGrid the grid lines are drawn with a pen of lightGridColour, inside the frame only.
bool drawAxes(HDC hdc, const PlotLayout& layout, AxisScale& scale, Axis axis, int steps, bool gridLines,
              bool lightGrid = false);

// The decade span drawAxes will give a logarithmic axis, without drawing or asking anything;
// 0 when it would refuse the axis.
double logarithmicDecadeSpan(const AxisScale& scale, int labelsPerDecade);

inline constexpr COLORREF lightGridColour = RGB(200, 200, 200);
