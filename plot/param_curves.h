// Parametric and polar curves: the points (X(t), Y(t)), or (R(t) cos t, R(t) sin t), as t runs
// over its range. The range is halved adaptively until consecutive points lie within a pixel
// of each other or the step is below 1e-9 of the range; the path breaks where the curve has no
// value and where, at the finest step, it still jumps (a pole, such as polar: 1/cos(t)).
#pragma once

#include <vector>

#include "expr/evaluator.h"
#include "platform/win32.h"
#include "plot/curve_forms.h"
#include "plot/plane_path.h"
#include "plot/plot_layout.h"

struct ParameterCurve {
    const CurveForm* form = nullptr;  // Param or Polar, without a problem
    int angleUnit = 0;
    double k = 0;
    FixedParameters fixed;
};

// The curve's point at t, in values; false where it has none. Silent, as polarCurvePoint.
bool parameterCurvePoint(const ParameterCurve& curve, EvalContext& context, double t, double& x, double& y);

struct ParamTraceCounts {
    long long evaluations = 0;
    long long breaks = 0;
};

// The curve's device path from t = from to t = to, with breaks; `parameters`, when given, gets
// the t of each point (NaN at breaks). Points the axes cannot show (at or below 0 on a
// logarithmic axis) are breaks. Evaluation is silent: errorReported is left as it was.
// Requires curvesCanBeMapped. False when the drawing watch asked to stop (the path is then cut
// short).
bool traceParameterCurve(const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                         const ParameterCurve& curve, double from, double to, std::vector<PathPoint>& path,
                         std::vector<double>* parameters = nullptr, ParamTraceCounts* counts = nullptr);

// Traces the curve and draws it, cut at the frame, with the selected pen; false, with nothing
// drawn, when the drawing watch asked to stop.
bool drawParameterCurve(HDC hdc, const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                        const ParameterCurve& curve, double from, double to, bool fine);

// The point of the traced curve nearest to a device position, measured to the segments of its
// path that lie in the frame: how far it is and the t there (interpolated along the segment).
// False when no segment comes within `limit`.
bool nearestOnParameterCurve(const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
                             const ParameterCurve& curve, double from, double to, double column, double row,
                             double limit, double& distance, double& t);
