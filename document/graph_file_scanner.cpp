#include "document/graph_file_scanner.h"

#include <algorithm>
#include <cstring>

namespace {

// The position after the line break that follows the "$" at `dollar`, or npos when that "$"
// does not end its line. The end of the text ends a line too.
size_t afterLineEnd(const FileScanner& scanner, size_t dollar) {
    size_t at = dollar + 1;
    if (at < scanner.length && scanner.text[at] == '\r') ++at;
    if (at == scanner.length) return at;
    if (scanner.text[at] == '\n') return at + 1;
    return std::string_view::npos;
}

// Whether the line that starts at `begin` holds a key: a colon followed by a blank. The end
// of the text counts as one, so a last value can end there.
bool keyLineAt(const FileScanner& scanner, size_t begin) {
    for (size_t i = begin; i < scanner.length && scanner.text[i] != '\n'; ++i) {
        if (scanner.text[i] == ':' && i + 1 < scanner.length && scanner.text[i + 1] == ' ') return true;
    }
    return begin >= scanner.length;
}

// Whether the line that starts at `begin` begins with `key`.
bool lineStartsWith(const FileScanner& scanner, size_t begin, std::string_view key) {
    return scanner.length - begin >= key.size() && std::string_view(scanner.text + begin, key.size()) == key;
}

}  // namespace

FileScanner scanFileText(const char* text, size_t length) {
    const void* zero = text ? std::memchr(text, '\0', length) : nullptr;
    if (text == nullptr) length = 0;
    if (zero) length = static_cast<size_t>(static_cast<const char*>(zero) - text);
    return FileScanner{text, length, 0};
}

bool nextFileValue(FileScanner& scanner, bool multiLine, std::string_view& value, std::string_view nextKey) {
    value = std::string_view();
    size_t colon = scanner.next;
    while (colon < scanner.length && scanner.text[colon] != ':') ++colon;
    if (colon >= scanner.length) {
        scanner.next = scanner.length;
        return false;
    }
    // The value begins after the colon and the blank the writer puts after it.
    size_t begin = std::min(colon + 2, scanner.length);
    size_t firstEnd = std::string_view::npos, firstNext = 0;
    size_t keyLineEnd = std::string_view::npos, keyLineNext = 0;
    for (size_t i = colon + 1; i < scanner.length; ++i) {
        if (scanner.text[i] != '$') continue;
        size_t next = afterLineEnd(scanner, i);
        if (next == std::string_view::npos) continue;
        if (firstEnd == std::string_view::npos) firstEnd = i, firstNext = next;
        if (!multiLine) break;
        if (!keyLineAt(scanner, next)) continue;
        if (keyLineEnd == std::string_view::npos) keyLineEnd = i, keyLineNext = next;
        // Without the writer's key to look for, the first line with a key ends the value.
        if (nextKey.empty() || lineStartsWith(scanner, next, nextKey)) {
            keyLineEnd = i, keyLineNext = next;
            break;
        }
    }
    if (keyLineEnd != std::string_view::npos) firstEnd = keyLineEnd, firstNext = keyLineNext;
    if (firstEnd == std::string_view::npos) {
        value = std::string_view(scanner.text + begin, scanner.length - begin);
        scanner.next = scanner.length;
        return false;
    }
    // "Key:$" has no blank: the value is empty.
    value = firstEnd > begin ? std::string_view(scanner.text + begin, firstEnd - begin) : std::string_view();
    scanner.next = firstNext;
    return true;
}
