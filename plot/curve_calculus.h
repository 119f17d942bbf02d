// The numbers the analysis drawing needs of one function curve: its value in silence, its
// slope at a point and its integral over a short piece. Good to a fraction of a pixel on
// smooth curves; where a curve has no value, or a pole or a jump sits in the way, they say so
// (not-a-number) rather than give a wrong number. The exact figures the readout shows come
// from the analysis itself.
#pragma once

#include "expr/evaluator.h"
#include "plot/sweep.h"

// One function curve evaluated as the drawing evaluates it, but where the evaluator has no
// value (a domain error, the error marker, not-a-number, an infinity) the value is NaN. Use it
// only while a QuietEvaluation exists. Counts its evaluations, for the drawing's progress.
struct QuietCurve {
    const char* text = "";  // nullptr: undefined everywhere (a curve of another form than y = f(x))
    int angleUnit = 0;
    double k = 0;
    FixedParameters fixed;
    EvalContext* context = nullptr;
    mutable long long evaluations = 0;

    double operator()(double x) const;
};

// The central difference over x +- h, with h a cube root of the rounding unit times the
// larger of |x| and `scale` (the x range the curve is drawn over): about ten digits on
// smooth curves. NaN where either side has no value.
double centralSlope(const QuietCurve& f, double x, double scale);

// The integral over [a, b] from the values at both ends: Simpson's rule, halved where it
// disagrees with the pieces by more than `tolerance`, at most `maximumHalvings` deep. NaN
// where a value inside is missing or the halving never settles (a pole in the piece); a
// jump settles, as its share shrinks with the pieces. An end without a value is approached
// in halves by the two-point Gauss rule: an integrable singularity there (1/sqrt(x) at 0)
// settles, a pole (1/x at 0) does not.
inline constexpr int maximumHalvings = 30;
double pieceIntegral(const QuietCurve& f, double a, double b, double fa, double fb, double tolerance);
