// The levels of the expression grammar. Each starts with the first token of its construct as
// the current token and returns with the first token after it; the value goes to `value`.
#pragma once

#include "expr/evaluator.h"

void evalSum(EvalContext& context, double& value);
void evalProduct(EvalContext& context, double& value);
void evalPower(EvalContext& context, double& value);
void evalUnary(EvalContext& context, double& value);
void evalPrimary(EvalContext& context, double& value);
void evalOperand(EvalContext& context, double& value);

// Parentheses nest at most this deep; a deeper "(" gives the error marker and ends the text,
// so no input can exhaust the stack.
inline constexpr int maxNestingDepth = 2000;
