// Cutting a function text into tokens. nextToken runs for every token of every sample, so it
// is defined here, where the evaluator levels can inline it.
#pragma once

#include <cstddef>

#include "expr/evaluator.h"

// The 14 characters " +-/*%^=()!'\," plus tab, carriage return and the terminating NUL.
bool isSeparator(char c);

namespace lexer_detail {

enum CharClass : unsigned char {
    separatorClass = 1,     // ends operand and name tokens
    whiteClass = 2,         // skipped before a token
    operandStartClass = 4,  // digits and . p r E x X y Y z Z k
    letterClass = 8,        // A-Z, a-z
    digitOrDotClass = 16,   // ends a name token
};

struct ClassTable {
    unsigned char bits[256] = {};
};

constexpr ClassTable makeClassTable() {
    ClassTable table;
    const char separators[] = " +-/*%^=()!'\\,\t\r";  // with its NUL, which is a separator too
    for (char c : separators) table.bits[static_cast<unsigned char>(c)] |= separatorClass;
    for (const char* c = " \t\n\v\f\r"; *c; ++c) table.bits[static_cast<unsigned char>(*c)] |= whiteClass;
    for (int c = '0'; c <= '9'; ++c) table.bits[c] |= operandStartClass | digitOrDotClass;
    table.bits[static_cast<unsigned char>('.')] |= operandStartClass | digitOrDotClass;
    for (const char* c = "prExXyYzZk"; *c; ++c) table.bits[static_cast<unsigned char>(*c)] |= operandStartClass;
    for (int c = 'A'; c <= 'Z'; ++c) table.bits[c] |= letterClass;
    for (int c = 'a'; c <= 'z'; ++c) table.bits[c] |= letterClass;
    return table;
}

inline constexpr ClassTable classTable = makeClassTable();

inline unsigned char classOf(char c) { return classTable.bits[static_cast<unsigned char>(c)]; }

inline constexpr std::size_t tokenCapacity = sizeof(EvalContext{}.token) - 1;  // 79

}  // namespace lexer_detail

// Reads the token at the cursor into context.token (cut to 79 characters, the cursor still
// moving past all of it) and sets context.tokenKind. A character that cannot start a token
// leaves the token empty and the cursor where it is.
inline void nextToken(EvalContext& context) {
    using namespace lexer_detail;
    const char* p = context.cursor;
    while (classOf(*p) & whiteClass) ++p;
    const char c = *p;
    const unsigned char first = classOf(c);
    char* token = context.token;
    if (first & separatorClass) {  // the NUL at the end of the text, too
        token[0] = c;
        token[1] = '\0';
        context.tokenKind = c == '\0' ? TokenKind::None : TokenKind::Separator;
        context.cursor = c == '\0' ? p : p + 1;
        return;
    }

    std::size_t length = 1;
    token[0] = c;
    ++p;
    if (first & operandStartClass) {
        // Up to the next separator, but a separator right after an upper-case E belongs to the
        // token (2E-3); the end of the text always ends it.
        while (*p != '\0' && (!(classOf(*p) & separatorClass) || p[-1] == 'E')) {
            if (length < tokenCapacity) token[length++] = *p;
            ++p;
        }
        context.tokenKind = TokenKind::Operand;
    } else if (first & letterClass) {
        while (!(classOf(*p) & (separatorClass | digitOrDotClass))) {
            if (length < tokenCapacity) token[length++] = *p;
            ++p;
        }
        context.tokenKind = TokenKind::Name;
    } else {
        // Cannot start a token: to the evaluator this is the end of the text.
        token[0] = '\0';
        context.tokenKind = TokenKind::None;
        context.cursor = p - 1;
        return;
    }
    token[length] = '\0';
    context.cursor = p;
}

// True when the current token is the single separator character c.
inline bool tokenIs(const EvalContext& context, char c) {
    return context.tokenKind == TokenKind::Separator && context.token[0] == c;
}
