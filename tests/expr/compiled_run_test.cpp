// A compiled form run on its own, with no evaluation just before it, uses its own values and
// angle unit: the built-ins read them from the evaluator-wide state, which the run must set.
#include <gtest/gtest.h>

#include <cmath>

#include "expr/compiled_expression.h"
#include "expr/evaluator.h"

namespace {

TEST(CompiledRun, SetsTheValuesTheBuiltInsRead) {
    CompiledExpression compiled;
    ASSERT_TRUE(compileExpression("sin(x)+cos(k)*0+atwo(x,1)*0", compiled));
    EvalContext context;
    // Another evaluation leaves radians and other values behind.
    interpretExpression(context, "1", 0, 0.0, 0.0, 0.0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(runCompiledExpression(compiled, context, "sin(x)+cos(k)*0+atwo(x,1)*0", 1, 90.0, 0, 0, 0, 0), 1.0);
    interpretExpression(context, "1", 1, 0.0, 0.0, 0.0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(runCompiledExpression(compiled, context, "sin(x)+cos(k)*0+atwo(x,1)*0", 0, 90.0, 0, 0, 0, 0),
                     std::sin(90.0));
}

}  // namespace
