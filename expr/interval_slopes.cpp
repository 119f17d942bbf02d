#include "expr/interval_slopes.h"

SlopeResult runIntervalSlopes(const CompiledExpression& compiled, const IntervalInputs& inputs) {
    SlopeResult result;
    result.value = runIntervalSteps(compiled, inputs);
    return result;
}
