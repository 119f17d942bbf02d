// What the analysis adds to a drawing, drawn with the same calls as the rest so that prints,
// images and the recorder hold it: every function curve's slope (dashed) and its integral
// from the frame's left edge (dash-dotted), in the curve's colour and named on the legend
// line; the tangent to one curve at one x; the area between one curve and y = 0, shaded.
// With CurveAnalysisView all off none of these draws or evaluates anything.
#pragma once

#include <string_view>
#include <vector>

#include "document/view_options.h"
#include "platform/win32.h"
#include "plot/curve_pens.h"
#include "plot/drawn_graph.h"
#include "plot/gdi_resources.h"
#include "plot/legend.h"
#include "plot/plot_layout.h"
#include "plot/split_items.h"
#include "plot/sweep.h"

// One function curve of a drawing, in the order the analysis counts them.
struct AnalysedCurve {
    std::string_view text;  // NUL-terminated, inside the drawing's item list
    double k = 0;
    bool comparison = false;
    COLORREF colour = 0;  // the colour it is drawn in
};

struct CurveAnalysisInput {
    const ItemList* mainItems = nullptr;        // nullptr for data
    const ItemList* comparisonItems = nullptr;  // nullptr for none, or data
    int angleUnit = 0;
    Sweep sweep;
    FixedParameters fixed;
    bool sweepLegend = false;
    bool colouredCurves = false;  // Curve Colours: main curves in their palette colours
    // Exact Curves: the derived curves from 8 samples a device column instead of 1000 across
    // the frame, so that they too show narrow features and break at poles and jumps.
    bool denseSamples = false;
};

// The non-empty items of the main text at every sweep step, then those of the comparison.
std::vector<AnalysedCurve> analysedCurves(const CurveAnalysisInput& input);

// The evaluations the derived curves, tangent and area of these options take, for the
// progress of a watched drawing.
long long curveAnalysisSamples(const CurveAnalysisView& view, size_t curveCount);

// The light colour an area under a curve of this colour is shaded in.
COLORREF shadeColour(COLORREF curve);

// The shaded area of view.areaCurve, inside the frame, under whatever is drawn after it. The
// Y scale must be one that can map values (a logarithmic one with its decade span).
void shadeArea(HDC hdc, const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
               const CurveAnalysisInput& input, const CurveAnalysisView& view);

// "; d/dx NAME" and "; integral of NAME" for a graph of one curve; for several, "; d/dx:
// dashed" and "; integral: dash-dot" (each curve's own in its colour). They stop short of the
// last `reservedColumns` characters of the frame's width (the comparison caption's, and two
// blanks): a name that would run into them gives way to the short text, and that to nothing.
void drawCurveAnalysisLegend(HDC hdc, const PlotLayout& layout, LegendLine& legend, const CurveAnalysisInput& input,
                             const CurveAnalysisView& view, int reservedColumns = 0);

// The derivative and integral curves and the tangent. Pens take the width and smoothness of
// pens; fine sends points in sixteenths of a pixel. False when the open drawing watch asked
// the drawing to stop.
bool drawDerivedCurves(HDC hdc, GdiResources& resources, const CurvePens& pens, const PlotLayout& layout,
                       const AxisScale& xScale, const AxisScale& yScale, const CurveAnalysisInput& input,
                       const CurveAnalysisView& view);

// The tangent of view alone, over a picture of the same drawing made without it: the calls
// drawGraph ends a drawing with the tangent with, so the two pictures are the same. It takes
// the curves from what drawn kept of the drawing.
void drawTangentOver(HDC hdc, const DrawnGraph& drawn, const ViewOptions& view, bool printing);

// The pen styles of the derived lines.
inline constexpr int derivativePenStyle = PS_DASH;
inline constexpr int integralPenStyle = PS_DASHDOT;
inline constexpr COLORREF tangentColour = RGB(64, 64, 64);
