// What the interval form of a curve's text proves about it over a range of x: bounds that hold
// every value the evaluator gives there, and whether it may be undefined or jump there.
#pragma once

#include <cmath>

#include "analysis/curve_function.h"

struct FunctionBounds {
    bool known = false;  // false: a text (or one of a difference's) has no interval form
    double lo = 0, hi = 0;
    bool mayBeUndefined = false;
    bool undefinedEverywhere = false;
    bool mayJump = false;  // a pole, a jump or a switch to no value may lie inside

    // Proved: f is nowhere 0 on the range (where it has a value).
    bool excludesZero() const { return known && (undefinedEverywhere || lo > 0 || hi < 0); }
    bool unbounded() const { return known && !undefinedEverywhere && (std::isinf(lo) || std::isinf(hi)); }
};

// The bounds of f over [a, b] (a <= b); for a difference, of the one curve's bounds minus the
// other's, rounded outward.
FunctionBounds boundsOver(const AnalysedFunction& f, double a, double b);
FunctionBounds boundsOfCurve(const CurveFunction& curve, double a, double b);
FunctionBounds boundsOfDifference(const FunctionBounds& first, const FunctionBounds& second);

// Gives the curve its interval form, kept in `steps` (which the caller keeps alive while the
// curve is used), when its text has one.
void attachIntervalForm(CurveFunction& curve, CompiledExpression& steps);
