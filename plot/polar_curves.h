// Polar curves: the points (R cos t, R sin t) for the text R of t.
#pragma once

#include "expr/evaluator.h"
#include "plot/curve_forms.h"

// The point of the polar curve at t, with t in the angle unit; false where R has no value.
// Silent: the caller keeps domain errors quiet and clears errorReported before.
bool polarCurvePoint(const CurveForm& form, EvalContext& context, int angleUnit, double t, double k,
                     const FixedParameters& fixed, double& x, double& y);
