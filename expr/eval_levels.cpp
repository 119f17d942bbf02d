// The grammar, one function per level, from the loosest binding to the tightest.
#include "expr/eval_levels.h"

#include <cmath>
#include <cstdint>

#include "expr/builtins.h"
#include "expr/decimal_reading.h"
#include "expr/evaluator_state.h"
#include "expr/lexer.h"
#include "specfun/specfun.h"

namespace {

int nestingDepth = 0;  // open parentheses of the evaluations in progress

constexpr double int32Low = -2147483648.0;
constexpr double int32High = 2147483647.0;

// value % divisor with both truncated toward zero to 32-bit integers. Operands that do not fit
// (and -2147483648 % -1, whose quotient does not) give the error marker.
double remainderOf(double value, double divisor) {
    if (divisor == 0.0 || std::isnan(divisor)) return errorMarker;
    const double a = std::trunc(value);
    const double b = std::trunc(divisor);
    if (!(a >= int32Low && a <= int32High) || !(b >= int32Low && b <= int32High)) return errorMarker;
    const auto dividend = static_cast<std::int32_t>(a);
    const auto truncatedDivisor = static_cast<std::int32_t>(b);
    if (truncatedDivisor == 0) return errorMarker;
    if (truncatedDivisor == -1 && dividend == INT32_MIN) return errorMarker;  // quotient overflows
    return static_cast<double>(dividend % truncatedDivisor);
}

}  // namespace

// sum = product { ("+" | "-") product }
void evalSum(EvalContext& context, double& value) {
    evalProduct(context, value);
    while (tokenIs(context, '+') || tokenIs(context, '-')) {
        const char op = context.token[0];
        nextToken(context);
        double right = 0.0;
        evalProduct(context, right);
        value = op == '+' ? value + right : value - right;
    }
}

// product = power { ("*" | "/" | "%") power }
void evalProduct(EvalContext& context, double& value) {
    evalPower(context, value);
    while (tokenIs(context, '*') || tokenIs(context, '/') || tokenIs(context, '%')) {
        const char op = context.token[0];
        nextToken(context);
        double right = 0.0;
        evalPower(context, right);
        if (op == '*') {
            value = value * right;
        } else if (op == '/') {
            value = (right == 0.0 || std::isnan(right)) ? errorMarker : value / right;
        } else {
            value = remainderOf(value, right);
        }
    }
}

// power = unary [ "^" unary ] [ "!" unary ] [ "'" unary ] [ "\" unary ]
void evalPower(EvalContext& context, double& value) {
    evalUnary(context, value);
    if (tokenIs(context, '^')) {
        nextToken(context);
        double exponent = 0.0;
        evalUnary(context, exponent);
        if (exponent == 0.0 || std::isnan(exponent)) {
            value = 1.0;  // and the chain stops here
            return;
        }
        value = std::pow(value, exponent);
    }
    if (tokenIs(context, '!')) {
        nextToken(context);
        double swallowed = 0.0;  // "!" takes one unary after it and drops its value
        evalUnary(context, swallowed);
        if (value > 170.0 || !(value >= 0.0)) {
            value = errorMarker;
            return;
        }
        value = factorial(value);
    }
    if (tokenIs(context, '\'')) {
        nextToken(context);
        double other = 0.0;
        evalUnary(context, other);
        value = std::sqrt(value * value + other * other);
    }
    if (tokenIs(context, '\\')) {
        nextToken(context);
        double other = 0.0;
        evalUnary(context, other);
        value = std::atan2(value, other);
        if (evaluatorVariables.degrees) value = value * 180.0 / piValue;
    }
}

// unary = [ "+" | "-" ] [ name ] primary
void evalUnary(EvalContext& context, double& value) {
    char sign = 0;
    if (tokenIs(context, '+') || tokenIs(context, '-')) {
        sign = context.token[0];
        nextToken(context);
    }
    Builtin function = Builtin::None;
    const bool named = context.tokenKind == TokenKind::Name;
    if (named) {
        function = findBuiltin(context.token);  // looked up now: the next token overwrites it
        nextToken(context);
    }
    evalPrimary(context, value);
    if (named) value = applyBuiltin(context, function, value);
    if (sign == '-') value = -value;  // before or after the function: -sin(x) negates the sine
}

// primary = "(" sum any-token | operand
void evalPrimary(EvalContext& context, double& value) {
    if (!tokenIs(context, '(')) {
        evalOperand(context, value);
        return;
    }
    if (nestingDepth >= maxNestingDepth) {
        // Too deep to follow safely: the rest of the text is dropped.
        value = errorMarker;
        while (*context.cursor != '\0') ++context.cursor;
        context.token[0] = '\0';
        context.tokenKind = TokenKind::None;
        return;
    }
    ++nestingDepth;
    nextToken(context);
    evalSum(context, value);
    nextToken(context);  // normally ")"; a "," ends the parenthesis just as well
    --nestingDepth;
}

// operand = number | "pi" | "x" | "X" | "k" | "z" | "Z" | "k2" | "k3" | "k4"
void evalOperand(EvalContext& context, double& value) {
    if (context.tokenKind != TokenKind::Operand) {
        value = 0.0;  // no operand here (an operator, a name, the end): it counts as 0
        return;
    }
    const char* t = context.token;
    const EvaluatorVariables& v = evaluatorVariables;
    if (t[1] == '\0') {
        switch (t[0]) {
            case 'x': case 'X': value = v.x; break;
            case 'k': case 'z': case 'Z': value = v.k; break;
            default: value = readDecimalPrefix(t); break;
        }
    } else if (t[2] == '\0' && t[0] == 'k' && t[1] >= '2' && t[1] <= '4') {
        value = t[1] == '2' ? v.k2 : t[1] == '3' ? v.k3 : v.k4;
    } else if (t[2] == '\0' && t[0] == 'p' && t[1] == 'i') {
        value = piValue;
    } else {
        value = readDecimalPrefix(t);
    }
    nextToken(context);
}
