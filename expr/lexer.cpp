// The lexer: separators, operand tokens and name tokens.
#include "expr/lexer.h"

#include <cstddef>
#include <initializer_list>

namespace {

enum CharClass : unsigned char {
    separatorClass = 1,     // ends operand and name tokens
    whiteClass = 2,         // skipped before a token
    operandStartClass = 4,  // digits and . p r E x X y Y z Z k
    letterClass = 8,        // A-Z, a-z
    digitOrDotClass = 16,   // ends a name token
};

constexpr auto makeClassTable() {
    struct Table { unsigned char bits[256] = {}; } table;
    for (unsigned char c : " +-/*%^=()!'\\,\t\r") table.bits[c] |= separatorClass;  // includes NUL
    for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) table.bits[c] |= whiteClass;
    for (int c = '0'; c <= '9'; ++c) table.bits[c] |= operandStartClass | digitOrDotClass;
    table.bits[static_cast<unsigned char>('.')] |= operandStartClass | digitOrDotClass;
    for (unsigned char c : "prExXyYzZk") table.bits[c] |= operandStartClass;
    table.bits[0] &= static_cast<unsigned char>(~operandStartClass);  // the loop above saw the NUL
    for (int c = 'A'; c <= 'Z'; ++c) table.bits[c] |= letterClass;
    for (int c = 'a'; c <= 'z'; ++c) table.bits[c] |= letterClass;
    return table;
}

constexpr auto classTable = makeClassTable();

inline unsigned char classOf(char c) { return classTable.bits[static_cast<unsigned char>(c)]; }

constexpr std::size_t tokenCapacity = sizeof(EvalContext{}.token) - 1;

}  // namespace

bool isSeparator(char c) { return (classOf(c) & separatorClass) != 0; }

void nextToken(EvalContext& context) {
    context.tokenKind = TokenKind::None;
    context.token[0] = '\0';
    const char* p = context.cursor;
    while (classOf(*p) & whiteClass) ++p;
    context.cursor = p;
    const unsigned char first = classOf(*p);
    if (*p == '\0') return;

    if (first & separatorClass) {
        context.token[0] = *p;
        context.token[1] = '\0';
        context.tokenKind = TokenKind::Separator;
        context.cursor = p + 1;
        return;
    }

    const char* start = p;
    if (first & operandStartClass) {
        // Up to the next separator, but a separator right after an upper-case E belongs to the
        // token (2E-3); the end of the text always ends it.
        ++p;
        while (*p != '\0' && (!(classOf(*p) & separatorClass) || p[-1] == 'E')) ++p;
        context.tokenKind = TokenKind::Operand;
    } else if (first & letterClass) {
        ++p;
        while (!(classOf(*p) & (separatorClass | digitOrDotClass))) ++p;
        context.tokenKind = TokenKind::Name;
    } else {
        return;  // cannot start a token: to the evaluator this is the end of the text
    }

    std::size_t length = static_cast<std::size_t>(p - start);
    if (length > tokenCapacity) length = tokenCapacity;
    for (std::size_t i = 0; i < length; ++i) context.token[i] = start[i];
    context.token[length] = '\0';
    context.cursor = p;
}
