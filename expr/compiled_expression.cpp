// The double runner: each step computes what the interpreter computes at the same point of its
// reading, with the same operations in the same order.
#include "expr/compiled_expression.h"

#include <cmath>
#include <cstring>

#include "expr/builtins.h"
#include "expr/eval_levels.h"
#include "expr/evaluator_state.h"
#include "expr/lexer.h"
#include "expr/step_operators.h"
#include "specfun/specfun.h"

namespace {

// A built-in's message box runs a nested message loop that may evaluate other texts; meanwhile
// the parentheses around the name count as open, as they are in the interpreter.
double valueWithin(unsigned short depth, Builtin function, double value, double second) {
    nestingDepth += depth;
    const double result = builtinValue(function, value, second);
    nestingDepth -= depth;
    return result;
}

}  // namespace

double runCompiledExpression(const CompiledExpression& compiled, EvalContext& context, const char* text,
                             int degrees, double x, double k, double k2, double k3, double k4) {
    // The built-ins read the angle unit from here, and their message boxes keep these values.
    evaluatorVariables = EvaluatorVariables{x, k, k2, k3, k4, degrees};
    double stack[compiledStackSize + 1];  // stack[0] is never used: the values start at stack[1]
    double* top = stack;                   // the last value pushed
    for (const Step& step : compiled.steps) {
        switch (step.code) {
            case StepCode::Constant: *++top = step.constant; break;
            case StepCode::X: *++top = x; break;
            case StepCode::K: *++top = k; break;
            case StepCode::K2: *++top = k2; break;
            case StepCode::K3: *++top = k3; break;
            case StepCode::K4: *++top = k4; break;
            case StepCode::Add: --top; top[0] = top[0] + top[1]; break;
            case StepCode::Subtract: --top; top[0] = top[0] - top[1]; break;
            case StepCode::Multiply: --top; top[0] = top[0] * top[1]; break;
            case StepCode::Divide: --top; top[0] = divideValues(top[0], top[1]); break;
            case StepCode::Remainder: --top; top[0] = remainderOf(top[0], top[1]); break;
            case StepCode::Negate: top[0] = -top[0]; break;
            case StepCode::Power: --top; top[0] = powerValues(top[0], top[1]); break;
            case StepCode::Factorial: --top; top[0] = factorialValue(top[0]); break;  // the operand after "!" is dropped
            case StepCode::Hypotenuse: --top; top[0] = hypotenuseValue(top[0], top[1]); break;
            case StepCode::ArcTangent: --top; top[0] = arcTangentValue(top[0], top[1], degrees); break;
            case StepCode::AddConstant: top[0] = top[0] + step.constant; break;
            case StepCode::SubtractConstant: top[0] = top[0] - step.constant; break;
            case StepCode::MultiplyConstant: top[0] = top[0] * step.constant; break;
            case StepCode::DivideConstant: top[0] = divideValues(top[0], step.constant); break;
            case StepCode::PowerConstant: top[0] = powerValues(top[0], step.constant); break;
            case StepCode::Function:
                top[0] = valueWithin(step.depth, step.function, top[0], 0.0);
                break;
            case StepCode::FunctionOfTwo:
                --top;
                top[0] = valueWithin(step.depth, step.function, top[0], top[1]);
                break;
        }
    }
    const double value = stack[1];
    if (std::isnan(value)) {
        // Which NaN comes out (its sign) depends on how the optimiser arranged the interpreter's
        // arithmetic, so a NaN is taken from the interpreter itself, without the boxes shown.
        const SilentDomainErrors silent;
        return interpretExpression(context, text, degrees, x, k, k2, k3, k4);
    }
    context.cursor = text + compiled.endOffset;
    std::memcpy(context.token, compiled.endToken, compiled.endTokenSize);
    context.tokenKind = compiled.endKind;
    return value;
}
