// One reading of a function text: the grammar followed once, token by token, into a flat list
// of steps on a value stack. The steps run on doubles (compiled_expression.h), giving what the
// interpreter gives for the text, and on ranges (interval_steps.h). A text whose reading could
// depend on the values met (see compileExpression) gets no steps.
#pragma once

#include <cstddef>
#include <vector>

#include "expr/builtin_table.h"
#include "expr/evaluator.h"

enum class StepCode : unsigned char {
    Constant, X, K, K2, K3, K4,
    Add, Subtract, Multiply, Divide, Remainder,
    Negate, Power, Factorial, Hypotenuse, ArcTangent,
    Function, FunctionOfTwo,
    // The operator with a constant right side, which the step holds.
    AddConstant, SubtractConstant, MultiplyConstant, DivideConstant, PowerConstant,
};

struct Step {
    StepCode code;
    Builtin function = Builtin::None;  // Function, FunctionOfTwo
    unsigned short depth = 0;          // Function, FunctionOfTwo: parentheses open around the name
    double constant = 0.0;             // Constant and the ...Constant operators
};

struct CompiledExpression {
    std::vector<Step> steps;
    int deepestNesting = 0;  // the most parentheses open at once
    // Where the interpreter stops reading, and the token it holds then.
    std::size_t endOffset = 0;
    char endToken[sizeof(EvalContext{}.token)] = {};
    unsigned char endTokenSize = 1;  // with its NUL
    TokenKind endKind = TokenKind::None;
};

// Values the steps may hold at once; a text needing more is left to the interpreter.
inline constexpr int compiledStackSize = 256;
// Deeper texts are left to the interpreter, which also owns the nesting limit.
inline constexpr int compiledNestingLimit = 100;

// Translates the text. false when it is left to the interpreter: a "^" or "!" followed in the
// same chain by one of "!", "'" or "\" (the interpreter stops the chain there for some values,
// and then reads the rest of the text differently), nesting or a stack beyond the limits above.
bool compileExpression(const char* text, CompiledExpression& compiled);
