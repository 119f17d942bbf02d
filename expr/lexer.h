// Cutting a function text into tokens.
#pragma once

#include "expr/evaluator.h"

// The 14 characters " +-/*%^=()!'\," plus tab, carriage return and the terminating NUL.
bool isSeparator(char c);

// Reads the token at the cursor into context.token (cut to 79 characters, the cursor still
// moving past all of it) and sets context.tokenKind. A character that cannot start a token
// leaves the token empty and the cursor where it is.
void nextToken(EvalContext& context);

// True when the current token is the single separator character c.
inline bool tokenIs(const EvalContext& context, char c) {
    return context.tokenKind == TokenKind::Separator && context.token[0] == c;
}
