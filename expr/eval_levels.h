// The levels of the expression grammar. Each starts with the first token of its construct as
// the current token, returns with the first token after it, and gives the construct's value.
#pragma once

#include "expr/evaluator.h"

double evalSum(EvalContext& context);
double evalProduct(EvalContext& context);
double evalPower(EvalContext& context);
double evalUnary(EvalContext& context);
double evalPrimary(EvalContext& context);
double evalOperand(EvalContext& context);

// Parentheses nest at most this deep; a deeper "(" gives the error marker and ends the text,
// so no input can exhaust the stack.
inline constexpr int maxNestingDepth = 2000;
