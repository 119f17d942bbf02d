// The operators of the language on doubles, with the rules that depend on the values met. The
// double runner and the interval runner's points both compute through these, so the two cannot
// drift apart; the interpreter (eval_levels.cpp) spells the same rules out, and the tests hold
// the steps to it.
#pragma once

#include <cmath>

#include "expr/eval_levels.h"
#include "expr/evaluator.h"
#include "expr/evaluator_state.h"
#include "specfun/factorial.h"

// A divisor of 0 or NaN gives the error marker.
inline double divideValues(double value, double divisor) {
    return (divisor == 0.0 || std::isnan(divisor)) ? errorMarker : value / divisor;
}

// An exponent of 0 or NaN gives 1 (and ends the chain in the interpreter).
inline double powerValues(double value, double exponent) {
    return (exponent == 0.0 || std::isnan(exponent)) ? 1.0 : std::pow(value, exponent);
}

// value! for 0 <= value <= 170; anything else gives the error marker.
inline double factorialValue(double value) {
    return (value > 170.0 || !(value >= 0.0)) ? errorMarker : factorial(value);
}

inline double hypotenuseValue(double value, double other) { return std::sqrt(value * value + other * other); }

inline double arcTangentValue(double value, double other, int degrees) {
    const double angle = std::atan2(value, other);
    return degrees ? angle * 180.0 / piValue : angle;
}
