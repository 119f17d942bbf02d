// Entry of the evaluator: a text seen again runs its compiled form; any other text, and every
// text while compiled forms are turned off, is read by the interpreter.
#include "expr/compiled_cache.h"
#include "expr/eval_levels.h"
#include "expr/evaluator.h"
#include "expr/evaluator_state.h"
#include "expr/lexer.h"

EvaluatorVariables evaluatorVariables;

namespace {
// On for every program: the compiled form gives the interpreter's bits, message boxes, error
// flag and reading state, so reading a text anew for every sample would only cost time.
bool compiledFormsAllowed = true;
}  // namespace

void allowCompiledForms(bool allowed) { compiledFormsAllowed = allowed; }

double interpretExpression(EvalContext& context, const char* text, int degrees,
                           double x, double k, double k2, double k3, double k4) {
    evaluatorVariables = EvaluatorVariables{x, k, k2, k3, k4, degrees};
    context.cursor = text ? text : "";
    nextToken(context);
    if (context.tokenKind == TokenKind::None) return 0.0;
    return evalSum(context);  // whatever follows the expression is ignored
}

double evaluateExpression(EvalContext& context, const char* text, int degrees,
                          double x, double k, double k2, double k3, double k4) {
    if (compiledFormsAllowed && text != nullptr) {
        const CompiledExpression* compiled = compiledFormOf(text);
        // Inside another evaluation's parentheses the interpreter may meet the nesting limit.
        if (compiled != nullptr && nestingDepth + compiled->deepestNesting < maxNestingDepth) {
            const CompiledFormsInUse inUse;
            return runCompiledExpression(*compiled, context, text, degrees, x, k, k2, k3, k4);
        }
    }
    return interpretExpression(context, text, degrees, x, k, k2, k3, k4);
}
