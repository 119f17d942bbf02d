#include "plot/polar_curves.h"

#include <cmath>

bool polarCurvePoint(const CurveForm& form, EvalContext& context, int angleUnit, double t, double k,
                     const FixedParameters& fixed, double& x, double& y) {
    const double r = runCompiledExpression(form.firstSteps, context, form.first.c_str(), angleUnit, t, k, fixed.k2,
                                           fixed.k3, fixed.k4);
    if (errorReported || r == errorMarker || !std::isfinite(r)) return false;
    const double angle = angleUnit != 0 ? t * (3.14159265358979323846 / 180) : t;
    x = r * std::cos(angle);
    y = r * std::sin(angle);
    return true;
}
