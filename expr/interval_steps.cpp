// The interval runner: the steps of expression_steps.h on a stack of enclosures. Where every
// operand of a step is a single point, the step computes exactly what the double runner does;
// otherwise the enclosure of its operator or built-in (interval_operators.cpp,
// interval_builtins.cpp) bounds every value it could give. The step itself is in
// interval_value_steps.h, which the slope runner shares.
#include "expr/interval_steps.h"

#include "expr/interval_value_steps.h"

using namespace interval_detail;

bool compileIntervalSteps(const char* text, CompiledExpression& compiled) { return compileExpression(text, compiled); }

IntervalResult runIntervalSteps(const CompiledExpression& compiled, const IntervalInputs& inputs) {
    // The inputs are made into enclosures where the steps use them: most texts use x alone
    // (an implicit curve's text also y).
    const ValueInputs given{inputOf(inputs.x), &inputs};
    // stack[0] is never used, as in the double runner. One stack for the program, so a run does
    // not initialise all of it (every push writes its slot whole); the run calls nothing that
    // could start another.
    static Enclosure stack[compiledStackSize + 1];
    Enclosure* top = stack;
    RunFlags flags;
    for (const Step& step : compiled.steps) runValueStep(step, top, given, flags);
    return resultOf(stack[1], flags);
}
