// The curves of data mode: every data set a polyline through its points with a marker on each,
// and the data-mode Y auto scale with its check of the X range.
#pragma once

#include "platform/win32.h"
#include "plot/curve_pens.h"
#include "plot/plot_layout.h"
#include "plot/split_items.h"

constexpr int pointBufferSize = 1000;

// Draws every set with the selected pen: markers first (circles for even sets, squares for odd
// ones, with the default brush), then the polyline over them, its ends clamped to the frame's
// sides. Sets of more than pointBufferSize pairs are drawn in pieces that join up. A point whose
// column or row cannot be represented gets no marker; its line end keeps the column clamped
// to the frame (the left side for a column that cannot be represented).
// Nothing is drawn when the frame has no inside or an axis cannot map values. With pens that
// colour curves, set s is drawn with the palette pen of s. With cutAtFrame the lines are cut
// where they leave the frame (at its sides too) instead of clamped to its edges; the markers
// stay as they are.
void drawDataCurves(HDC hdc, const ItemList& sets, const PlotLayout& layout, const AxisScale& xScale,
                    const AxisScale& yScale, POINT* points, CurvePens* pens = nullptr, bool cutAtFrame = false);

// The Y range of the data: the first pair of the first set unrounded (0 to 0 when that set
// holds no pair), every widening rounded outward to one digit.
// Pairs outside the X range are listed in an "X Range Error" message owned by owner, shown only
// while rangeWarningShown is 0.
void autoScaleY(const ItemList& sets, double xMin, double xMax, HWND owner, double& yMin, double& yMax);
