// Applying a built-in function to the argument the unary level has read.
#pragma once

#include "expr/builtin_table.h"
#include "expr/evaluator.h"

// The function named `name` applied to `value`, reading a second argument first where the
// function has one. A name that is no built-in returns the value unchanged and reads nothing.
double applyBuiltin(EvalContext& context, const char* name, double value);

// The same for a name already looked up.
double applyBuiltin(EvalContext& context, Builtin function, double value);
