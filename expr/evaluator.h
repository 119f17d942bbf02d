// Evaluating one function text for given x, k, k2, k3, k4 and angle unit.
// The text is read and computed in one pass, anew on every call; nothing is allocated.
#pragma once

enum class TokenKind : unsigned char { None = 0, Separator = 1, Name = 2, Operand = 3 };

// The caller's reading state: where the next character is and the current token.
struct EvalContext {
    const char* cursor = nullptr;
    char token[80] = {};  // at most 79 characters and the terminating NUL
    TokenKind tokenKind = TokenKind::None;
};

// The result the evaluator has no value for: a positive subnormal with the bit pattern
// 0x000000000064FAE1, recognised by exact equality.
extern const double errorMarker;

// Program-wide: set to 1 by a built-in function after its domain-error message box.
extern int errorReported;

double evaluateExpression(EvalContext& context, const char* text, int degrees,
                          double x, double k, double k2, double k3, double k4);
