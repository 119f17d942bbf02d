#include "plot/function_curves.h"

#include <limits>
#include <vector>

#include "plot/clipped_line.h"
#include "plot/drawing_watch.h"
#include "plot/exact_curves.h"
#include "plot/implicit_curves.h"
#include "plot/param_curves.h"

namespace {
// One curve through its samples (at the points' columns, in the device's units), cut at the
// frame. A step from above the frame to below it is drawn across: with a thousand samples it
// is as likely a steep stretch as a pole.
void drawCutAtFrame(HDC hdc, const PlotLayout& layout, const AxisScale& yScale, bool fine, const POINT* points,
                    const double* values) {
    ClippedLine line(hdc, layout, yScale, fine, true);
    const double unit = fine ? FINE_UNITS_PER_PIXEL : 1;
    for (int i = 0; i < samplesPerFunctionCurve; ++i) line.add(points[i].x / unit, values[i]);
    line.finish();
}

// The form of item n when it is not y = f(x).
const CurveForm* otherForm(const FunctionCurveInput& input, int n) {
    if (input.forms == nullptr || static_cast<size_t>(n) >= input.forms->size()) return nullptr;
    const CurveForm& form = (*input.forms)[static_cast<size_t>(n)];
    return form.kind == CurveKind::Function ? nullptr : &form;
}

// One curve of another form than y = f(x) for sweep step k; false when the drawing watch asked
// to stop. A param or polar range without a value is named once a drawing (`named`).
bool drawOtherForm(HDC hdc, const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                   const FunctionCurveInput& input, const CurveForm& form, double k, bool fine, bool& named) {
    if (!form.problem.empty() || !curvesCanBeMapped(layout, xScale, yScale)) return true;
    if (form.kind == CurveKind::Implicit || form.kind == CurveKind::Region) {
        ImplicitCurve curve{&form, input.angleUnit, k, input.fixed};
        return drawImplicitCurve(hdc, layout, xScale, yScale, curve, fine);
    }
    double from = 0, to = 0;
    std::string problem;
    if (!curveParameterRange(form, input.angleUnit, k, input.fixed, from, to, problem)) {
        if (!named) MessageBoxA(nullptr, problem.c_str(), curveFormErrorTitle, MB_OK);
        named = true;
        return true;
    }
    ParameterCurve curve{&form, input.angleUnit, k, input.fixed};
    return drawParameterCurve(hdc, layout, xScale, yScale, curve, from, to, fine);
}

}  // namespace

CurvesOutcome drawFunctionCurves(HDC hdc, const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                                 const FunctionCurveInput& input, EvalContext& context, POINT* points,
                                 LegendLine* legend, CurvePens* pens) {
    // Sampling multiplies by the X range, so an empty linear X range still gives curves (all
    // samples at one x); a logarithmic X axis needs its decade span, the Y axis a usable range.
    bool mappable = layout.plotWidth > 0 && layout.plotHeight > 0 && scaleIsUsable(yScale) &&
                    (!xScale.logarithmic || scaleIsUsable(xScale));

    // Smooth curves, and those of vector files, go to the device in sixteenths of a pixel, so
    // that they do not step.
    static_assert(FINE_UNITS_PER_PIXEL == 16, "mapYFine's unit");
    const bool fine = pens != nullptr && pens->finePoints();
    // Columns and their x values are the same for every curve of the drawing.
    double xValues[samplesPerFunctionCurve];
    double values[samplesPerFunctionCurve];
    if (mappable) {
        for (int i = 0; i < samplesPerFunctionCurve; ++i) {
            int column = layout.margin + static_cast<int>((static_cast<long long>(layout.plotWidth) * i) / samplesPerFunctionCurve);
            points[i].x = fine ? column * FINE_UNITS_PER_PIXEL : column;
            xValues[i] = columnToX(layout, xScale, column);
        }
    }

    const FixedParameters& fixed = input.fixed;
    const int itemCount = static_cast<int>(input.items->items.size());
    std::vector<double>* kept = input.keptSamples;
    const long long keeping = static_cast<long long>(itemCount) * input.sweep.steps * samplesPerFunctionCurve;
    if (kept != nullptr && (!mappable || input.exact || keeping > keptSamplesLimit || input.forms != nullptr))
        kept = nullptr;
    if (kept != nullptr) kept->reserve(kept->size() + static_cast<size_t>(keeping));
    const bool coloured = pens != nullptr && pens->colouringCurves();
    const bool exact = input.exact && mappable && curvesCanBeMapped(layout, xScale, yScale);
    // Each item's text is read into steps once for all sweep steps.
    std::vector<ExactCurveText> exactTexts(exact ? static_cast<size_t>(itemCount) : 0);
    for (size_t n = 0; n < exactTexts.size(); ++n) readExactCurveText(input.items->items[n].data(), exactTexts[n]);
    // Items that cannot be drawn are named before the curves, once.
    std::vector<bool> named(static_cast<size_t>(itemCount), false);
    for (int n = 0; n < itemCount; ++n) {
        const CurveForm* form = otherForm(input, n);
        if (form != nullptr && !form->problem.empty()) {
            MessageBoxA(nullptr, form->problem.c_str(), curveFormErrorTitle, MB_OK);
            named[static_cast<size_t>(n)] = true;
        }
    }
    // Draws item n of step p when it has another form; false when the watch asked to stop.
    auto drawnAsOtherForm = [&](int p, int n, double k, bool& stopped) {
        const CurveForm* form = otherForm(input, n);
        if (form == nullptr) return false;
        if (coloured) pens->selectForCurve(curveLook(p, n, itemCount, input.sweep.steps));
        bool shown = named[static_cast<size_t>(n)];
        stopped = !drawOtherForm(hdc, layout, xScale, yScale, input, *form, k, fine, shown) ||
                  drawingCheckpoint(samplesPerFunctionCurve);
        named[static_cast<size_t>(n)] = shown;
        return true;
    };
    for (int p = 0; p < input.sweep.steps; ++p) {
        double k = sweepValue(input.sweep, p);
        if (exact) {
            // An error reported before the curves stops the drawing, as at a first sample.
            if (errorReported) return CurvesOutcome::EvaluationError;
            for (int n = 0; n < itemCount; ++n) {
                bool stopped = false;
                if (drawnAsOtherForm(p, n, k, stopped)) {
                    if (stopped) return CurvesOutcome::Stopped;
                    continue;
                }
                if (coloured) pens->selectForCurve(curveLook(p, n, itemCount, input.sweep.steps));
                ExactCurve curve{input.items->items[static_cast<size_t>(n)].data(), input.angleUnit, k, fixed};
                if (!drawExactCurve(hdc, layout, xScale, yScale, exactTexts[static_cast<size_t>(n)], curve, context, fine))
                    return CurvesOutcome::Stopped;
            }
        } else if (mappable) {
            for (int n = 0; n < itemCount; ++n) {
                bool stopped = false;
                if (drawnAsOtherForm(p, n, k, stopped)) {
                    if (stopped) return CurvesOutcome::Stopped;
                    continue;
                }
                const char* text = input.items->items[static_cast<size_t>(n)].data();
                for (int i = 0; i < samplesPerFunctionCurve; ++i) {
                    double y = evaluateExpression(context, text, input.angleUnit, xValues[i], k, fixed.k2, fixed.k3, fixed.k4);
                    if (errorReported) return CurvesOutcome::EvaluationError;
                    if (kept != nullptr) kept->push_back(y);
                    if (input.cutAtFrame) {
                        values[i] = y == errorMarker ? std::numeric_limits<double>::quiet_NaN() : y;
                    } else {
                        if (y == errorMarker) y = yScale.maximum;
                        points[i].y = fine ? mapYFine(layout, yScale, y) : mapY(layout, yScale, y);
                    }
                    if (i % samplesPerCheckpoint == samplesPerCheckpoint - 1 && drawingCheckpoint(samplesPerCheckpoint))
                        return CurvesOutcome::Stopped;
                }
                if (coloured) pens->selectForCurve(curveLook(p, n, itemCount, input.sweep.steps));
                if (input.cutAtFrame) drawCutAtFrame(hdc, layout, yScale, fine, points, values);
                else if (fine) PolylineFine(hdc, points, samplesPerFunctionCurve);
                else Polyline(hdc, points, samplesPerFunctionCurve);
                // The samples after the last checkpoint of the loop.
                if (drawingCheckpoint(samplesPerFunctionCurve % samplesPerCheckpoint)) return CurvesOutcome::Stopped;
            }
        }
        if (legend != nullptr) {
            // A step's entry names the colour of its curves: its one curve when there is one item,
            // all of its items when several are swept.
            TextColour colour(hdc, curveColour(p), coloured && sweepLegendColoured(itemCount, input.sweep.steps));
            drawSweepLegend(hdc, layout, *legend, k, sweepSpacing(input.sweep), p == input.sweep.steps - 1);
        }
    }
    return CurvesOutcome::Drawn;
}

bool shadeRegions(HDC hdc, const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                  const FunctionCurveInput& input, bool coloured) {
    if (input.forms == nullptr || !curvesCanBeMapped(layout, xScale, yScale)) return true;
    const int itemCount = static_cast<int>(input.forms->size());
    for (int p = 0; p < input.sweep.steps; ++p) {
        const double k = sweepValue(input.sweep, p);
        for (int n = 0; n < itemCount; ++n) {
            const CurveForm& form = (*input.forms)[static_cast<size_t>(n)];
            if (form.kind != CurveKind::Region || !form.problem.empty()) continue;
            ImplicitCurve curve{&form, input.angleUnit, k, input.fixed};
            const COLORREF colour =
                coloured ? curveColour(curveLook(p, n, itemCount, input.sweep.steps).colourIndex) : input.colour;
            if (!shadeRegion(hdc, layout, xScale, yScale, curve, colour)) return false;
        }
    }
    return true;
}
