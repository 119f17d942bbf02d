#include "plot/function_curves.h"

#include "plot/drawing_watch.h"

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
    if (kept != nullptr && (!mappable || keeping > keptSamplesLimit)) kept = nullptr;
    if (kept != nullptr) kept->reserve(kept->size() + static_cast<size_t>(keeping));
    const bool coloured = pens != nullptr && pens->colouringCurves();
    for (int p = 0; p < input.sweep.steps; ++p) {
        double k = sweepValue(input.sweep, p);
        if (mappable) {
            for (int n = 0; n < itemCount; ++n) {
                const char* text = input.items->items[static_cast<size_t>(n)].data();
                for (int i = 0; i < samplesPerFunctionCurve; ++i) {
                    double y = evaluateExpression(context, text, input.angleUnit, xValues[i], k, fixed.k2, fixed.k3, fixed.k4);
                    if (errorReported) return CurvesOutcome::EvaluationError;
                    if (kept != nullptr) kept->push_back(y);
                    if (y == errorMarker) y = yScale.maximum;
                    points[i].y = fine ? mapYFine(layout, yScale, y) : mapY(layout, yScale, y);
                    if (i % samplesPerCheckpoint == samplesPerCheckpoint - 1 && drawingCheckpoint(samplesPerCheckpoint))
                        return CurvesOutcome::Stopped;
                }
                if (coloured) pens->selectForCurve(curveLook(p, n, itemCount, input.sweep.steps));
                if (fine) PolylineFine(hdc, points, samplesPerFunctionCurve);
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
