// The reading follows the interpreter's levels (eval_levels.cpp) token by token with the same
// lexer, emitting a step where the interpreter computes; the steps compute exactly what the
// interpreter computes at that point, in the same order.
#include <algorithm>
#include <cstring>

#include "expr/decimal_reading.h"
#include "expr/evaluator_state.h"
#include "expr/expression_steps.h"
#include "expr/lexer.h"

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

}  // namespace

bool compileExpression(const char* text, CompiledExpression& compiled) {
    compiled = CompiledExpression{};
    return Translator(compiled).translate(text ? text : "");
}
