// One function curve of a graph as a function of x, evaluated as the drawing evaluates it
// (the same text, angle unit, k and k2..k4), but in silence: no message box, and a point
// where the curve has no value is not-a-number.
#pragma once

#include <cmath>
#include <limits>

#include "expr/evaluator.h"
#include "expr/interval_steps.h"
#include "plot/sweep.h"

struct CurveFunction {
    // A NUL-terminated function text; the caller keeps it alive. nullptr for a curve that is no
    // function of x (a parametric, polar or implicit curve, a region): it is undefined at every
    // x, so it has no roots, extrema, values or areas and meets no other curve.
    const char* text = "";
    int angleUnit = 0;
    double k = 0;
    FixedParameters fixed;
    const CompiledExpression* intervalSteps = nullptr;  // the text's interval form, where it has one
};

// The value at x, or not-a-number where the evaluator reports a domain error, returns the
// error marker, not-a-number or an infinity. Call it only while a QuietEvaluation exists.
double evaluateCurve(const CurveFunction& curve, EvalContext& context, double x);

// What an analysis refines: one curve, or the difference of two (whose zeros are where the
// curves meet). Undefined where either curve is. Copying it is cheap; it allocates nothing.
struct AnalysedFunction {
    const CurveFunction* curve = nullptr;
    const CurveFunction* minus = nullptr;  // set for a difference
    EvalContext* context = nullptr;

    double operator()(double x) const {
        double y = evaluateCurve(*curve, *context, x);
        if (minus == nullptr) return y;
        y -= evaluateCurve(*minus, *context, x);
        return std::isfinite(y) ? y : std::numeric_limits<double>::quiet_NaN();  // NaN, or an overflow
    }
};
