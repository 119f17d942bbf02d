// The curves of function mode: every item sampled across the frame for every sweep step.
#pragma once

#include <vector>

#include "expr/evaluator.h"
#include "platform/win32.h"
#include "plot/curve_forms.h"
#include "plot/curve_pens.h"
#include "plot/legend.h"
#include "plot/plot_layout.h"
#include "plot/split_items.h"
#include "plot/sweep.h"

constexpr int samplesPerFunctionCurve = 1000;

struct FunctionCurveInput {
    const ItemList* items = nullptr;
    int angleUnit = 0;
    Sweep sweep;
    FixedParameters fixed;
    // Cut each curve where it leaves the frame and start it again where it comes back, with
    // gaps where it has no value, instead of running it along the frame's edge.
    bool cutAtFrame = false;
    // Exact Curves (exact_curves.h): each curve from what it does over each pixel column,
    // evaluated silently; implies the cut at the frame. Such curves keep no samples.
    bool exact = false;
    // When given, every sample's value as evaluated (the error marker too) is appended, curve
    // after curve in drawing order, unless the curves would take more than keptSamplesLimit.
    std::vector<double>* keptSamples = nullptr;
    // The items' forms (curve_forms.h), one an item, or nullptr when every item is y = f(x).
    // A text with other forms keeps no samples.
    const std::vector<CurveForm>* forms = nullptr;
    // The colour of the curves without Curve Colours (a region is shaded in it, lightened).
    COLORREF colour = RGB(0, 0, 255);
};

// Kept values of a drawing's samples are bounded: 16 MB of them.
constexpr long long keptSamplesLimit = 2'000'000;

enum class CurvesOutcome { Drawn, EvaluationError, Stopped };

// Draws one Polyline of 1000 samples per item and sweep step with the selected pen, and, when
// legend is given, the sweep legend after each step. Undefined samples (the error marker) are
// drawn on the top edge. Ends as soon as errorReported is found set after a sample, or a
// checkpoint of the open drawing watch asks it to stop; the curve being filled is then not
// drawn. When the frame has no inside, the Y axis cannot map values or a logarithmic X axis
// has no decades, no sample is taken and only the legend is written. With pens that colour
// curves, curve p * items + n (sweep step p, item n) gets its palette pen, and with one item
// the legend entry of step p its colour; else the selected pen draws them all. Items of the
// other forms are drawn as their kind is, cut at the frame; one that cannot be drawn is named
// in a message box (once a drawing) and left out, and the others are drawn.
CurvesOutcome drawFunctionCurves(HDC hdc, const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                                 const FunctionCurveInput& input, EvalContext& context, POINT* points,
                                 LegendLine* legend, CurvePens* pens = nullptr);

// The insides of the regions among the items, for every sweep step, in their curves' colours
// (palette colours when `coloured`); drawn before the axes. False when the watch asked to stop.
bool shadeRegions(HDC hdc, const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                  const FunctionCurveInput& input, bool coloured);
