#include "analysis/function_bounds.h"

#include <cmath>
#include <limits>

#include "expr/interval_slopes.h"

namespace {

IntervalInputs inputsOver(const CurveFunction& curve, double a, double b) {
    IntervalInputs inputs;
    inputs.x = {a, b};
    inputs.k = pointRange(curve.k);
    inputs.k2 = pointRange(curve.fixed.k2);
    inputs.k3 = pointRange(curve.fixed.k3);
    inputs.k4 = pointRange(curve.fixed.k4);
    inputs.degrees = curve.angleUnit;
    return inputs;
}

FunctionBounds boundsOfResult(const IntervalResult& r) {
    FunctionBounds bounds;
    bounds.known = true;
    bounds.undefinedEverywhere = r.undefinedEverywhere || !r.hasValues;
    bounds.mayBeUndefined = r.mayBeUndefined;
    bounds.mayJump = r.mayBeDiscontinuous;
    bounds.lo = r.lo;
    bounds.hi = r.hi;
    return bounds;
}

}  // namespace

FunctionBounds boundsOfCurve(const CurveFunction& curve, double a, double b) {
    if (curve.intervalSteps == nullptr) return FunctionBounds{};
    return boundsOfResult(runIntervalSteps(*curve.intervalSteps, inputsOver(curve, a, b)));
}

SlopeBounds slopeOfCurve(const CurveFunction& curve, double a, double b) {
    SlopeBounds slope;
    if (curve.intervalSteps == nullptr) return slope;
    const SlopeResult r = runIntervalSlopes(*curve.intervalSteps, inputsOver(curve, a, b));
    slope.value = boundsOfResult(r.value);
    slope.known = r.known;
    slope.lo = r.lo;
    slope.hi = r.hi;
    return slope;
}

FunctionBounds boundsOfDifference(const FunctionBounds& first, const FunctionBounds& second) {
    if (!first.known) return first;
    if (!second.known) return second;
    FunctionBounds d;
    d.known = true;
    d.undefinedEverywhere = first.undefinedEverywhere || second.undefinedEverywhere;
    d.mayBeUndefined = first.mayBeUndefined || second.mayBeUndefined;
    d.mayJump = first.mayJump || second.mayJump;
    if (d.undefinedEverywhere) return d;
    // One rounding of the subtraction, taken outward by more than half an ulp of the result
    // (the evaluator's own difference rounds to nearest, within these).
    constexpr double epsilon = std::numeric_limits<double>::epsilon();
    constexpr double tiniest = std::numeric_limits<double>::denorm_min();
    const double lo = first.lo - second.hi, hi = first.hi - second.lo;
    d.lo = std::isnan(lo) ? -HUGE_VAL : lo - (std::fabs(lo) * epsilon + tiniest);  // NaN: inf - inf
    d.hi = std::isnan(hi) ? HUGE_VAL : hi + (std::fabs(hi) * epsilon + tiniest);
    return d;
}

FunctionBounds boundsOver(const AnalysedFunction& f, double a, double b) {
    FunctionBounds first = boundsOfCurve(*f.curve, a, b);
    if (f.minus == nullptr || !first.known) return first;
    return boundsOfDifference(first, boundsOfCurve(*f.minus, a, b));
}

void attachIntervalForm(CurveFunction& curve, CompiledExpression& steps) {
    // A curve of another form than y = f(x) has no text to bound: it is undefined at every x.
    curve.intervalSteps = curve.text != nullptr && compileIntervalSteps(curve.text, steps) ? &steps : nullptr;
}
