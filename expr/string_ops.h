// Operations on NUL-terminated single-byte texts with zero-based positions. Every write is
// bounded by destSize (the result is cut to destSize - 1 characters and always terminated when
// destSize > 0); positions and counts outside the text are clamped to it.
#pragma once

#include <cstddef>

// The first position at or after `from` where `pattern` occurs in `text`; -1 if none.
int findString(const char* text, const char* pattern, int from);

// dest receives at most `count` characters of `text`, beginning at `start`.
void copySubstring(char* dest, std::size_t destSize, const char* text, int count, int start);

// dest receives `text` without the `count` characters at `position`. dest may be text.
void deleteChars(char* dest, std::size_t destSize, const char* text, int count, int position);

// dest receives the first `position` characters of `text`, then `insertion`, then the rest of
// `text`. dest may be text; insertion must not lie inside dest.
void insertString(char* dest, std::size_t destSize, const char* text, const char* insertion,
                  int position);
