// The built-in functions: second argument, domain check with its message box, value.
#include "expr/builtins.h"

#include <cmath>

#include "expr/domain_messages.h"
#include "expr/eval_levels.h"
#include "expr/evaluator_state.h"
#include "expr/lexer.h"
#include "platform/win32.h"
#include "specfun/specfun.h"

namespace {

int silentDepth = 0;

// Shows the message, waits for the user, then flags the error and gives the error value.
// The box runs a nested message loop in which the graph window may paint, and so evaluate other
// samples over the evaluator-wide values; the evaluation that showed it goes on with its own.
double domainError(const DomainMessage& message, double errorValue) {
    if (silentDepth == 0) {
        const EvaluatorVariables ownValues = evaluatorVariables;
        MessageBoxA(nullptr, message.text, message.title, MB_OK);
        evaluatorVariables = ownValues;
    }
    errorReported = 1;
    return errorValue;
}

bool isModulus(double b) { return b >= 0.0 && b <= 1.0; }  // false for NaN

double toRadians(double v) { return evaluatorVariables.degrees ? v * piValue / 180.0 : v; }
double fromRadians(double v) { return evaluatorVariables.degrees ? v * 180.0 / piValue : v; }

double inverseHyperbolicSine(double v) { return std::log(std::sqrt(v * v + 1.0) + v); }

// Gamma has poles at 0 and the negative whole numbers; there the argument passes through.
double gammaValue(double v) {
    if (v > 0.0 || v != std::trunc(v)) return gammaFunction(v);
    return v;
}

}  // namespace

SilentDomainErrors::SilentDomainErrors() { ++silentDepth; }
SilentDomainErrors::~SilentDomainErrors() { --silentDepth; }

double applyBuiltin(EvalContext& context, const char* name, double value) {
    return applyBuiltin(context, findBuiltin(name), value);
}

double applyBuiltin(EvalContext& context, Builtin function, double value) {
    if (function == Builtin::None) return value;
    double b = 0.0;  // a missing second argument reads as 0
    if (takesSecondArgument(function)) {
        b = evalPrimary(context);
        nextToken(context);  // the closing parenthesis, or whatever stands there
    }
    return builtinValue(function, value, b);
}

double builtinValue(Builtin function, double value, double second) {
    const double v = value;
    const double b = second;
    switch (function) {
        case Builtin::Sin: return std::sin(toRadians(v));
        case Builtin::Cos: return std::cos(toRadians(v));
        case Builtin::Tan: return std::tan(toRadians(v));
        case Builtin::Asin:
            if (!(v >= -1.0 && v <= 1.0)) return domainError(inverseSineMessage, errorMarker);
            return fromRadians(std::asin(v));
        case Builtin::Acos:
            if (!(v >= -1.0 && v <= 1.0)) return domainError(inverseCosineMessage, errorMarker);
            return fromRadians(std::acos(v));
        case Builtin::Atan: return fromRadians(std::atan(v));
        case Builtin::Atwo: return fromRadians(std::atan2(v, b));
        case Builtin::Ln:
            if (!(v > 0.0)) return domainError(naturalLogMessage, errorMarker);
            return std::log(v);
        case Builtin::Log:
            if (!(v > 0.0)) return domainError(base10LogMessage, errorMarker);
            return std::log10(v);
        case Builtin::Sqrt:
            if (!(v >= 0.0)) return domainError(squareRootMessage, errorMarker);
            return std::sqrt(v);
        case Builtin::Exp: return std::exp(v);
        case Builtin::Abs: return v < 0.0 ? -v : v;
        case Builtin::Hyp: return std::sqrt(v * v + b * b);
        case Builtin::Sinh: return (std::exp(v) - std::exp(-v)) * 0.5;
        case Builtin::Cosh: return (std::exp(v) + std::exp(-v)) * 0.5;
        case Builtin::Isinh: return inverseHyperbolicSine(v);
        case Builtin::Icosh:
            if (!(v >= 1.0)) return domainError(inverseHyperbolicCosineMessage, errorMarker);
            return inverseHyperbolicSine(std::sqrt(v * v - 1.0));
        case Builtin::Gamma: return gammaValue(v);
        case Builtin::Sn:
            if (!isModulus(b)) return domainError(ellipticSineMessage, 0.0);
            return jacobiSn(v, b);
        case Builtin::Cn:
            if (!isModulus(b)) return domainError(ellipticCosineMessage, 0.0);
            return jacobiCn(v, b);
        case Builtin::Dn:
            if (!isModulus(b)) return domainError(ellipticDeltaMessage, 0.0);
            return jacobiDn(v, b);
        case Builtin::EllipticF:
            if (!isModulus(b)) return domainError(incompleteFirstKindMessage, 0.0);
            return ellipticF(v, b);
        case Builtin::EllipticK:
            if (!(v >= 0.0 && v < 1.0)) return domainError(completeFirstKindMessage, 0.0);
            return ellipticK(v);
        case Builtin::EllipticE:
            if (!isModulus(b)) return domainError(incompleteSecondKindMessage, 0.0);
            return ellipticE(v, b);
        case Builtin::EllipticEc:
            if (!isModulus(v)) return domainError(completeSecondKindMessage, 0.0);
            return ellipticEc(v);
        case Builtin::Lt: return v < b ? 1.0 : 0.0;
        case Builtin::Lte: return v <= b ? 1.0 : 0.0;
        case Builtin::Gt: return v > b ? 1.0 : 0.0;
        case Builtin::Gte: return v >= b ? 1.0 : 0.0;
        case Builtin::Eq: return v == b ? 1.0 : 0.0;
        case Builtin::None: break;
    }
    return value;
}
