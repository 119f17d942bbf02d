// The steps of a text (expression_steps.h) run on intervals: for x (and k, k2..k4) given as
// ranges, a range that holds the value the double runner gives at every point of them, with
// flags that say where the function may be undefined or jump. Silent: no message boxes, the
// error flag and the evaluator-wide values are left as they were.
#pragma once

#include "expr/compiled_expression.h"

// A closed range of doubles, lo <= hi; a point has lo == hi ([-0, +0] holds both zeros, whose
// signs some functions tell apart). Infinite ends are allowed.
struct ValueRange {
    double lo = 0.0;
    double hi = 0.0;
};

inline ValueRange pointRange(double v) { return {v, v}; }

struct IntervalInputs {
    ValueRange x;
    ValueRange k, k2, k3, k4;
    ValueRange y;  // the second variable of a text of the plane
    int degrees = 0;  // nonzero: trigonometry and "\" in degrees, as for the double runner
};

// What the steps give over the whole box of inputs. At every point p of it the double runner's
// result r is NaN (then mayBeNaN), the error marker (then mayBeErrorMarker, or, for a number
// that merely equals it, such as x*1 at that x, it may lie inside [lo, hi] instead), or a number
// inside [lo, hi]; where it raises the error flag, mayRaiseError is set.
struct IntervalResult {
    double lo = 0.0;
    double hi = 0.0;
    bool hasValues = false;  // false: every point gives NaN or the marker ([lo, hi] is then 0, 0)
    bool mayBeNaN = false;
    bool mayBeErrorMarker = false;
    bool mayRaiseError = false;  // a built-in's domain error (its box and the error flag)
    // Some point may give NaN, the error marker or a domain error.
    bool mayBeUndefined = false;
    // Every point gives NaN, the error marker or a domain error.
    bool undefinedEverywhere = false;
    // The function may be discontinuous inside the box: a pole, a jump (truncation, a
    // comparison, a rule that depends on the value, a branch cut), or a switch to the marker.
    bool mayBeDiscontinuous = false;
};

// Reads the text into steps once; false when the text has no steps (its reading depends on the
// values met, or it is too deep): such a text is left to the interpreter and has no interval
// form. The same steps run on doubles with runCompiledExpression.
bool compileIntervalSteps(const char* text, CompiledExpression& compiled);

// The steps over the box of inputs. A reversed range is read the right way round; a range with
// a NaN end stands for the value NaN. Like the double runner it uses the evaluator's program-wide
// state (saved and restored around each built-in at a point), so it runs on one thread at a time.
// It allocates nothing.
IntervalResult runIntervalSteps(const CompiledExpression& compiled, const IntervalInputs& inputs);
