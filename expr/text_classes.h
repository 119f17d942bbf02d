// Character classes shared by the preprocessing steps.
#pragma once

// Blank, tab, line feed, vertical tab, form feed and carriage return.
inline bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
inline bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isLetterOrDigit(char c) { return isAsciiLetter(c) || isAsciiDigit(c); }
