// The separator test for callers outside the lexer; the lexer itself is inline in lexer.h.
#include "expr/lexer.h"

bool isSeparator(char c) { return (lexer_detail::classOf(c) & lexer_detail::separatorClass) != 0; }
