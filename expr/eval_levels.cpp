// The grammar, one function per level, from the loosest binding to the tightest.
#include "expr/eval_levels.h"

#include <cmath>
#include <cstdint>

#include "expr/builtins.h"
#include "expr/decimal_reading.h"
#include "expr/evaluator_state.h"
#include "expr/lexer.h"
#include "specfun/specfun.h"

int nestingDepth = 0;

namespace {

constexpr double int32Low = -2147483648.0;
constexpr double int32High = 2147483647.0;

}  // namespace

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

// The levels between sum and primary are inlined into evalSum, so a text costs one call per
// parenthesis rather than one per level and token.
#define QVT_LEVEL [[gnu::always_inline]] static inline
QVT_LEVEL double evalProduct(EvalContext& context);
QVT_LEVEL double evalPower(EvalContext& context);
QVT_LEVEL double evalUnary(EvalContext& context);
QVT_LEVEL double evalOperand(EvalContext& context);

// sum = product { ("+" | "-") product }
double evalSum(EvalContext& context) {
    double value = evalProduct(context);
    while (tokenIs(context, '+') || tokenIs(context, '-')) {
        const char op = context.token[0];
        nextToken(context);
        const double right = evalProduct(context);
        value = op == '+' ? value + right : value - right;
    }
    return value;
}

// product = power { ("*" | "/" | "%") power }
QVT_LEVEL double evalProduct(EvalContext& context) {
    double value = evalPower(context);
    while (tokenIs(context, '*') || tokenIs(context, '/') || tokenIs(context, '%')) {
        const char op = context.token[0];
        nextToken(context);
        const double right = evalPower(context);
        if (op == '*') {
            value = value * right;
        } else if (op == '/') {
            value = (right == 0.0 || std::isnan(right)) ? errorMarker : value / right;
        } else {
            value = remainderOf(value, right);
        }
    }
    return value;
}

// power = unary [ "^" unary ] [ "!" unary ] [ "'" unary ] [ "\" unary ]
QVT_LEVEL double evalPower(EvalContext& context) {
    double value = evalUnary(context);
    if (context.tokenKind != TokenKind::Separator) return value;  // the common case: no operator
    if (tokenIs(context, '^')) {
        nextToken(context);
        const double exponent = evalUnary(context);
        if (exponent == 0.0 || std::isnan(exponent)) return 1.0;  // and the chain stops here
        value = std::pow(value, exponent);
    }
    if (tokenIs(context, '!')) {
        nextToken(context);
        evalUnary(context);  // "!" takes one unary after it and drops its value
        if (value > 170.0 || !(value >= 0.0)) return errorMarker;
        value = factorial(value);
    }
    if (tokenIs(context, '\'')) {
        nextToken(context);
        const double other = evalUnary(context);
        value = std::sqrt(value * value + other * other);
    }
    if (tokenIs(context, '\\')) {
        nextToken(context);
        const double other = evalUnary(context);
        value = std::atan2(value, other);
        if (evaluatorVariables.degrees) value = value * 180.0 / piValue;
    }
    return value;
}

// unary = [ "+" | "-" ] [ name ] primary
QVT_LEVEL double evalUnary(EvalContext& context) {
    bool negate = false;
    if (tokenIs(context, '+') || tokenIs(context, '-')) {
        negate = context.token[0] == '-';
        nextToken(context);
    }
    double value;
    if (context.tokenKind == TokenKind::Name) {
        const Builtin function = findBuiltin(context.token);  // before the next token overwrites it
        nextToken(context);
        value = applyBuiltin(context, function, evalPrimary(context));
    } else {
        // A primary without "(" is an operand: read it here, saving the call for most operands.
        value = tokenIs(context, '(') ? evalPrimary(context) : evalOperand(context);
    }
    return negate ? -value : value;  // after the function: -sin(x) negates the sine
}

// primary = "(" sum any-token | operand
double evalPrimary(EvalContext& context) {
    if (!tokenIs(context, '(')) return evalOperand(context);
    if (nestingDepth >= maxNestingDepth) {
        // Too deep to follow safely: the rest of the text is dropped.
        while (*context.cursor != '\0') ++context.cursor;
        context.token[0] = '\0';
        context.tokenKind = TokenKind::None;
        return errorMarker;
    }
    ++nestingDepth;
    nextToken(context);
    const double value = evalSum(context);
    nextToken(context);  // normally ")"; a "," ends the parenthesis just as well
    --nestingDepth;
    return value;
}

// operand = number | "pi" | "x" | "X" | "k" | "z" | "Z" | "k2" | "k3" | "k4"
QVT_LEVEL double evalOperand(EvalContext& context) {
    // No operand here (an operator, a name, the end): the position counts as 0.
    if (context.tokenKind != TokenKind::Operand) return 0.0;
    const char* t = context.token;
    const EvaluatorVariables& v = evaluatorVariables;
    double value;
    if (t[1] == '\0' && (t[0] == 'x' || t[0] == 'X')) {
        value = v.x;
    } else if (t[1] == '\0' && (t[0] == 'k' || t[0] == 'z' || t[0] == 'Z')) {
        value = v.k;
    } else if (t[0] == 'k' && t[1] >= '2' && t[1] <= '4' && t[2] == '\0') {
        value = t[1] == '2' ? v.k2 : t[1] == '3' ? v.k3 : v.k4;
    } else if (t[0] == 'p' && t[1] == 'i' && t[2] == '\0') {
        value = piValue;
    } else {
        value = readDecimalPrefix(t);
    }
    nextToken(context);
    return value;
}
