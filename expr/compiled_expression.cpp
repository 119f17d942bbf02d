// The translation follows the interpreter's levels (eval_levels.cpp) token by token with the
// same lexer, emitting a step where the interpreter computes; the steps compute exactly what the
// interpreter computes at that point, in the same order.
#include "expr/compiled_expression.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "expr/builtins.h"
#include "expr/decimal_reading.h"
#include "expr/eval_levels.h"
#include "expr/evaluator_state.h"
#include "expr/lexer.h"
#include "expr/step_operators.h"
#include "specfun/specfun.h"

namespace {

class Translator {
public:
    explicit Translator(CompiledExpression& out) : out_(out) {}

    bool translate(const char* text) {
        context_.cursor = text;
        nextToken(context_);
        if (context_.tokenKind == TokenKind::None) {
            push(StepCode::Constant);
        } else {
            sum();
        }
        if (!ok_) return false;
        out_.deepestNesting = deepest_;
        out_.endOffset = static_cast<std::size_t>(context_.cursor - text);
        std::memcpy(out_.endToken, context_.token, sizeof out_.endToken);
        out_.endTokenSize = static_cast<unsigned char>(std::strlen(out_.endToken) + 1);
        out_.endKind = context_.tokenKind;
        return true;
    }

private:
    CompiledExpression& out_;
    EvalContext context_;
    int depth_ = 0, deepest_ = 0;
    int stackHeight_ = 0;
    bool ok_ = true;

    void emit(Step step) { out_.steps.push_back(step); }
    void push(StepCode code, double constant = 0.0) {
        emit({code, Builtin::None, 0, constant});
        if (++stackHeight_ > compiledStackSize) ok_ = false;
    }
    // Two values in, one out; the right side's steps began at rightStart. A right side that is
    // one constant joins the operator's step.
    void combine(StepCode code, std::size_t rightStart) {
        std::vector<Step>& steps = out_.steps;
        const StepCode withConstant = code == StepCode::Add        ? StepCode::AddConstant
                                      : code == StepCode::Subtract ? StepCode::SubtractConstant
                                      : code == StepCode::Multiply ? StepCode::MultiplyConstant
                                      : code == StepCode::Divide   ? StepCode::DivideConstant
                                      : code == StepCode::Power    ? StepCode::PowerConstant
                                                                   : code;
        if (withConstant != code && steps.size() == rightStart + 1 && steps.back().code == StepCode::Constant) {
            steps.back().code = withConstant;
        } else {
            emit({code});
        }
        --stackHeight_;
    }
    std::size_t here() const { return out_.steps.size(); }
    bool at(char c) const { return tokenIs(context_, c); }

    void sum() {
        product();
        while (ok_ && (at('+') || at('-'))) {
            const StepCode code = at('+') ? StepCode::Add : StepCode::Subtract;
            const std::size_t rightStart = here();
            nextToken(context_);
            product();
            combine(code, rightStart);
        }
    }

    void product() {
        power();
        while (ok_ && (at('*') || at('/') || at('%'))) {
            const StepCode code = at('*') ? StepCode::Multiply : at('/') ? StepCode::Divide : StepCode::Remainder;
            const std::size_t rightStart = here();
            nextToken(context_);
            power();
            combine(code, rightStart);
        }
    }

    // The interpreter ends the chain early after "^" (exponent 0 or not a number) and after "!"
    // (no factorial), leaving the operator after it to the levels above; only where no later
    // link of the chain follows does that end read the same as going on.
    void power() {
        unary();
        if (at('^')) {
            const std::size_t rightStart = here();
            nextToken(context_);
            unary();
            combine(StepCode::Power, rightStart);
            if (at('!') || at('\'') || at('\\')) ok_ = false;
        }
        if (at('!')) {
            const std::size_t rightStart = here();
            nextToken(context_);
            unary();  // computed (its message boxes show) and dropped
            combine(StepCode::Factorial, rightStart);
            if (at('\'') || at('\\')) ok_ = false;
        }
        if (at('\'')) {
            const std::size_t rightStart = here();
            nextToken(context_);
            unary();
            combine(StepCode::Hypotenuse, rightStart);
        }
        if (at('\\')) {
            const std::size_t rightStart = here();
            nextToken(context_);
            unary();
            combine(StepCode::ArcTangent, rightStart);
        }
    }

    void unary() {
        const std::size_t start = here();
        bool negate = false;
        if (at('+') || at('-')) {
            negate = at('-');
            nextToken(context_);
        }
        if (context_.tokenKind == TokenKind::Name) {
            const Builtin function = findBuiltin(context_.token);
            nextToken(context_);
            primary();
            if (function != Builtin::None) {
                const auto depth = static_cast<unsigned short>(depth_);
                if (takesSecondArgument(function)) {
                    primary();
                    nextToken(context_);
                    emit({StepCode::FunctionOfTwo, function, depth});
                    --stackHeight_;
                } else {
                    emit({StepCode::Function, function, depth});
                }
            }
        } else if (at('(')) {
            primary();
        } else {
            operand();
        }
        if (negate) {
            if (here() == start + 1 && out_.steps.back().code == StepCode::Constant) {
                out_.steps.back().constant = -out_.steps.back().constant;  // the same bits as negating it later
            } else {
                emit({StepCode::Negate});
            }
        }
    }

    void primary() {
        if (!at('(')) {
            operand();
            return;
        }
        if (depth_ >= compiledNestingLimit) {
            ok_ = false;
            return;
        }
        deepest_ = std::max(deepest_, ++depth_);
        nextToken(context_);
        sum();
        nextToken(context_);
        --depth_;
    }

    void operand() {
        if (context_.tokenKind != TokenKind::Operand) {
            push(StepCode::Constant);  // no operand here: 0, and nothing is read
            return;
        }
        const char* t = context_.token;
        if (t[1] == '\0' && (t[0] == 'x' || t[0] == 'X')) {
            push(StepCode::X);
        } else if (t[1] == '\0' && (t[0] == 'k' || t[0] == 'z' || t[0] == 'Z')) {
            push(StepCode::K);
        } else if (t[0] == 'k' && t[1] >= '2' && t[1] <= '4' && t[2] == '\0') {
            push(t[1] == '2' ? StepCode::K2 : t[1] == '3' ? StepCode::K3 : StepCode::K4);
        } else if (t[0] == 'p' && t[1] == 'i' && t[2] == '\0') {
            push(StepCode::Constant, piValue);
        } else {
            push(StepCode::Constant, readDecimalPrefix(t));
        }
        nextToken(context_);
    }
};

// A built-in's message box runs a nested message loop that may evaluate other texts; meanwhile
// the parentheses around the name count as open, as they are in the interpreter.
double valueWithin(unsigned short depth, Builtin function, double value, double second) {
    nestingDepth += depth;
    const double result = builtinValue(function, value, second);
    nestingDepth -= depth;
    return result;
}

}  // namespace

bool compileExpression(const char* text, CompiledExpression& compiled) {
    compiled = CompiledExpression{};
    return Translator(compiled).translate(text ? text : "");
}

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
