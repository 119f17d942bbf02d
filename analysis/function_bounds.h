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

// What the slope enclosure of a curve's interval form proves over a range of x.
struct SlopeBounds {
    FunctionBounds value;  // the curve's bounds over the same range
    // false: no slope is known there (a pole, a jump or no value may lie inside, or a step of
    // the text has no slope enclosure)
    bool known = false;
    double lo = 0, hi = 0;  // every slope between two points of the range, and at each

    // Proved: f does not turn inside the range (it never decreases, or never increases).
    bool keepsDirection() const { return known && (lo >= 0 || hi <= 0); }
    // -1 or +1 where the slope is surely negative or positive, else 0.
    int sign() const { return !known ? 0 : lo > 0 ? 1 : hi < 0 ? -1 : 0; }
};

// The bounds of f over [a, b] (a <= b); for a difference, of the one curve's bounds minus the
// other's, rounded outward.
FunctionBounds boundsOver(const AnalysedFunction& f, double a, double b);
FunctionBounds boundsOfCurve(const CurveFunction& curve, double a, double b);
FunctionBounds boundsOfDifference(const FunctionBounds& first, const FunctionBounds& second);
// The slope of a curve over [a, b] (a <= b; a point where a == b).
SlopeBounds slopeOfCurve(const CurveFunction& curve, double a, double b);

// Gives the curve its interval form, kept in `steps` (which the caller keeps alive while the
// curve is used), when its text has one.
void attachIntervalForm(CurveFunction& curve, CompiledExpression& steps);
