// Entry of the evaluator.
#include "expr/eval_levels.h"
#include "expr/evaluator.h"
#include "expr/evaluator_state.h"
#include "expr/lexer.h"

EvaluatorVariables evaluatorVariables;

double evaluateExpression(EvalContext& context, const char* text, int degrees,
                          double x, double k, double k2, double k3, double k4) {
    evaluatorVariables = EvaluatorVariables{x, k, k2, k3, k4, degrees};
    context.cursor = text ? text : "";
    nextToken(context);
    if (context.tokenKind == TokenKind::None) return 0.0;
    return evalSum(context);  // whatever follows the expression is ignored
}
