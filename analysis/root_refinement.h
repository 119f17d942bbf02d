// Refining one sign change of a function to a root, or telling that it is none.
#pragma once

#include "analysis/curve_function.h"

enum class RootOutcome {
    Root,       // x is a root
    Pole,       // |f| grew as the bracket shrank: the sign changes through an infinity
    Jump,       // the sign changes through a step of the function, not through zero
    Undefined,  // the function has no value somewhere inside the bracket
};

struct RefinedRoot {
    RootOutcome outcome = RootOutcome::Undefined;
    double x = 0;  // for a root: the end of the final bracket with the smaller |f|
    double y = 0;  // f(x)
};

// Whether x, where f is 0, is a zero of f and not a value f takes only there: gamma returns
// its argument at its poles (0 at 0, -2 at -2 for gamma(x)+2), the error marker reads as no
// value. At the doubles beside x, f must have a value on one side at least (sqrt(x) at 0 has
// none on its left) and stay within bound (the size of f around x) on both.
bool isZeroOfFunction(const AnalysedFunction& f, double x, double bound);

// Takes the bracket [a, b] (a < b) whose ends have values fa and fb of opposite signs, neither
// zero, and narrows it with TOMS 748 (Boost.Math), then by bisection on the doubles, until its
// ends are two adjacent doubles or one of them is 0 (a root where isZeroOfFunction holds, else
// a pole). The sign change is a root when f there comes close to zero: |f(a)| + |f(b)| of the
// final bracket at most a thousandth of that of the first, or at most 64 times the share of
// the first bracket's width that the final one keeps (a bracket only a few hundred doubles
// wide shrinks f no further). When |f| grew instead, it is a pole; when it stayed, a jump. At
// most about 150 evaluations.
RefinedRoot refineRoot(const AnalysedFunction& f, double a, double b, double fa, double fb);

// A turn's value is within rounding of zero, a touching root, when it is within this many
// roundings of f at the ends of the turn's bracket: what a refined turn of a zero of even order
// leaves, and no more (x^2+1E-17 has a minimum of 1E-17, not a root).
constexpr double touchingRoundings = 16;

// A turn at x in [lo, hi] whose value y is within rounding of zero, taken as a touching root
// (x^2 at 0): moved onto an exact zero of f among the shortest decimals near x where there is
// one, and refused where the interval form proves f nonzero on x and its neighbouring doubles
// (x^2+1E-17, whose minimum is 1E-17) or allows a jump there, or where f at those doubles is
// farther from zero than that rounding (a text whose values at neighbouring doubles are noise,
// tan(x) near 1E308, dips near zero here and there without a root). x and y are updated;
// false when refused.
bool confirmTouchingRoot(const AnalysedFunction& f, double lo, double hi, double& x, double& y);
