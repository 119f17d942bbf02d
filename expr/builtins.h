// Applying a built-in function to the argument the unary level has read.
#pragma once

#include "expr/builtin_table.h"
#include "expr/evaluator.h"

// The function named `name` applied to `value`, reading a second argument first where the
// function has one. A name that is no built-in returns the value unchanged and reads nothing.
double applyBuiltin(EvalContext& context, const char* name, double value);

// The same for a name already looked up.
double applyBuiltin(EvalContext& context, Builtin function, double value);

// The value of a function for its argument(s) already read: the domain check with its message
// box, then the value. `second` is ignored by the functions of one argument.
double builtinValue(Builtin function, double value, double second);

// While one exists a domain error shows no message box (it still flags the error and gives
// the same value): for evaluating again a text whose boxes were shown already.
class SilentDomainErrors {
public:
    SilentDomainErrors();
    ~SilentDomainErrors();
    SilentDomainErrors(const SilentDomainErrors&) = delete;
    SilentDomainErrors& operator=(const SilentDomainErrors&) = delete;
};
