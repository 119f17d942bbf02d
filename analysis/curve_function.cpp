#include "analysis/curve_function.h"

#include <cmath>
#include <limits>

double evaluateCurve(const CurveFunction& curve, EvalContext& context, double x) {
    if (curve.text == nullptr) return std::numeric_limits<double>::quiet_NaN();
    errorReported = 0;
    double y = evaluateExpression(context, curve.text, curve.angleUnit, x, curve.k, curve.fixed.k2, curve.fixed.k3,
                                  curve.fixed.k4);
    if (errorReported || y == errorMarker || !std::isfinite(y)) return std::numeric_limits<double>::quiet_NaN();
    return y;
}
