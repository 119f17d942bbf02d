// Evaluating one function text for given x, k, k2, k3, k4 and angle unit.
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

// Evaluates the text. A text evaluated again runs the compiled form made of it
// (compiled_expression.h), which gives the same bits, message boxes and reading state as reading
// it anew; texts without one, and every text while compiled forms are off, are read anew by the
// interpreter on every call.
double evaluateExpression(EvalContext& context, const char* text, int degrees,
                          double x, double k, double k2, double k3, double k4);

// The interpreter: reads and computes the text in one pass, anew on every call, allocating
// nothing. The reference the compiled form is held to, and the way for texts it does not take.
double interpretExpression(EvalContext& context, const char* text, int degrees,
                           double x, double k, double k2, double k3, double k4);

// On from the start, in the window program as in qvtplot. Off: every text is read by the
// interpreter (for measuring it, and for the tests that hold the compiled forms to it).
void allowCompiledForms(bool allowed);
