// A function text's steps (expression_steps.h) run on doubles, so that a curve's thousand
// samples do not read the text a thousand times. Running the steps gives what the interpreter
// gives for the same text, to the bit: the same value, the same message boxes in the same order,
// the same error flag and the same reading state left in the context.
#pragma once

#include "expr/evaluator.h"
#include "expr/expression_steps.h"

// Runs the steps for these values, as interpretExpression does for the text they came from
// (`text`: the same characters, for the reading position left in the context); like it, it
// first sets the evaluator-wide values.
double runCompiledExpression(const CompiledExpression& compiled, EvalContext& context, const char* text,
                             int degrees, double x, double k, double k2, double k3, double k4);
