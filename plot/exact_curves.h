// Exact Curves: a function curve drawn from what the function does over each pixel column
// rather than from 1000 samples. For every column inside the frame the function's steps run on
// the column's x range (expr/interval_steps.h); ranges whose result is too loose to decide the
// column's rows, or that may hold a pole, a jump or an undefined stretch, are halved. So no line
// joins the two sides of a pole or a jump, a spike however narrow is lit up to its peak, a band
// of fast oscillation is filled, every pixel the curve passes through is drawn, and none more
// than one row beyond the curve's true extent in its column. A text the steps do not take (its
// reading depends on the values met) is drawn from 8 samples a column instead, broken where the
// curve has no value and where two samples jump from one side of the frame to the other.
//
// Evaluation is silent: a domain error makes that stretch of the curve undefined, with no
// message and errorReported left as it was.
#pragma once

#include <vector>

#include "expr/evaluator.h"
#include "expr/interval_steps.h"
#include "platform/win32.h"
#include "plot/plot_layout.h"
#include "plot/sweep.h"

// The pixel a device coordinate lies in: pixels are centred on whole coordinates.
int pixelOf(double coordinate);

// One function curve of a drawing.
struct ExactCurve {
    const char* text = "";
    int angleUnit = 0;
    double k = 0;
    FixedParameters fixed;
};

// A run of lit rows in one column, top <= bottom.
struct RowRun {
    int top = 0;
    int bottom = 0;
};

struct TracedColumn {
    int column = 0;
    std::vector<RowRun> runs;  // top to bottom, apart from each other
};

// How a curve was found, for tests and benchmarks.
struct ExactTraceCounts {
    long long rangeEvaluations = 0;  // runs of the steps on a range
    long long pointEvaluations = 0;  // values at single points
    long long mostInOneColumn = 0;   // range runs in the column that took the most
    bool sampled = false;            // the text has no steps: drawn from samples
};

// A text read once into steps, for any number of curves of it (one per sweep step).
struct ExactCurveText {
    bool hasSteps = false;  // false: the steps do not take the text, it is sampled
    CompiledExpression steps;
};
void readExactCurveText(const char* text, ExactCurveText& out);

// Takes the traced columns one by one, left to right.
class TracedColumnSink {
public:
    virtual void column(const TracedColumn& traced) = 0;

protected:
    ~TracedColumnSink() = default;
};

// The rows each column inside the frame lights, handed to the sink (columns with none are left
// out). Requires a text with steps and curvesCanBeMapped. When `watched`, passes checkpoints
// of the drawing watch worth samplesPerFunctionCurve samples in all; false when one asked to
// stop.
bool traceExactCurve(const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                     const ExactCurveText& text, const ExactCurve& curve, EvalContext& context,
                     TracedColumnSink& sink, ExactTraceCounts* counts = nullptr, bool watched = false);

// Draws the curve with the selected pen (in sixteenths of a pixel with `fine`): the traced
// columns as vertical strokes, joined into one polyline wherever neighbouring columns share a
// row; for a text without steps, the samples as lines cut at the frame. Passes checkpoints of
// the drawing watch worth samplesPerFunctionCurve samples in all; false when asked to stop
// (the curve is then not drawn).
bool drawExactCurve(HDC hdc, const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                    const ExactCurveText& text, const ExactCurve& curve, EvalContext& context, bool fine,
                    ExactTraceCounts* counts = nullptr);
