// String operations for the preprocessor and the plot legends, bounded on every write.
#include "expr/string_ops.h"

#include <cstring>

namespace {

// n clamped to [0, limit].
std::size_t clampTo(int n, std::size_t limit) {
    // Negative values must go before the cast, which would turn -1 into a huge number and so give
    // limit instead of 0.
    if (n <= 0) return 0;
    const auto u = static_cast<std::size_t>(n);
    return u < limit ? u : limit;
}

// Room for characters in dest (its last byte is the terminator).
std::size_t roomOf(std::size_t destSize) { return destSize > 0 ? destSize - 1 : 0; }

std::size_t smaller(std::size_t a, std::size_t b) { return a < b ? a : b; }

}  // namespace

int findString(const char* text, const char* pattern, int from) {
    const std::size_t length = std::strlen(text);
    const std::size_t start = clampTo(from, length);
    // The clamped start would otherwise let an empty pattern match at the terminator. A from equal
    // to the length is still searched.
    if (from > 0 && static_cast<std::size_t>(from) > length) return -1;
    const char* found = std::strstr(text + start, pattern);
    return found ? static_cast<int>(found - text) : -1;
}

void copySubstring(char* dest, std::size_t destSize, const char* text, int count, int start) {
    if (destSize == 0) return;
    const std::size_t length = std::strlen(text);
    const std::size_t first = clampTo(start, length);
    // The count is limited by both the text left after first and the room in dest, so a count of 0
    // or less gives an empty string.
    const std::size_t n = smaller(smaller(clampTo(count, length - first), roomOf(destSize)),
                                  length - first);
    std::memmove(dest, text + first, n);
    dest[n] = '\0';
}

void deleteChars(char* dest, std::size_t destSize, const char* text, int count, int position) {
    if (destSize == 0) return;
    const std::size_t length = std::strlen(text);
    const std::size_t head = clampTo(position, length);
    // Only what follows head can go: from "abcdef", count 2 at position 3 leaves "abcf", and count
    // 10 there leaves "abc".
    const std::size_t gone = clampTo(count, length - head);
    const std::size_t room = roomOf(destSize);
    const std::size_t headKept = smaller(head, room);
    std::memmove(dest, text, headKept);
    const std::size_t tailKept = smaller(length - head - gone, room - headKept);
    // With dest equal to text the tail moves left over its own bytes, which memmove allows and
    // memcpy does not.
    std::memmove(dest + headKept, text + head + gone, tailKept);
    dest[headKept + tailKept] = '\0';
}

void insertString(char* dest, std::size_t destSize, const char* text, const char* insertion,
                  int position) {
    if (destSize == 0) return;
    const std::size_t length = std::strlen(text);
    const std::size_t insertLength = std::strlen(insertion);
    const std::size_t head = clampTo(position, length);
    const std::size_t room = roomOf(destSize);
    const std::size_t headKept = smaller(head, room);
    // Room goes to the head first, then the insertion, then the tail, and no subtraction can drop
    // below zero. With destSize 8, "XYZ" put into "abcdef" at 2 keeps 2, 3 and 2 characters:
    // "abXYZcd".
    const std::size_t insertKept = smaller(insertLength, room - headKept);
    const std::size_t tailKept = smaller(length - head, room - headKept - insertKept);
    // The tail first: when dest is text it moves right, over bytes not yet needed.
    std::memmove(dest + headKept + insertKept, text + head, tailKept);
    std::memmove(dest + headKept, insertion, insertKept);
    std::memmove(dest, text, headKept);
    dest[headKept + insertKept + tailKept] = '\0';
}
