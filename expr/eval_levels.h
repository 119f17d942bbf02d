// The levels of the expression grammar. Each starts with the first token of its construct as
// the current token, returns with the first token after it, and gives the construct's value.
#pragma once

#include "expr/evaluator.h"

// The entry levels for other files: a whole sum, and a primary (a built-in's second argument).
// evalProduct, evalPower, evalUnary and evalOperand live inside eval_levels.cpp.
double evalSum(EvalContext& context);
double evalPrimary(EvalContext& context);

// Parentheses nest at most this deep; a deeper "(" gives the error marker and ends the text,
// so no input can exhaust the stack.
inline constexpr int maxNestingDepth = 1000;  // about 160 KB of stack optimised, 1.5 MB in a debug build

// The parentheses open in the evaluations in progress: a message box's nested message loop may
// start another evaluation inside one, and the limit counts both.
extern int nestingDepth;

// value % divisor with both truncated toward zero to 32-bit integers. Operands that do not fit
// (and -2147483648 % -1, whose quotient does not) give the error marker.
double remainderOf(double value, double divisor);
