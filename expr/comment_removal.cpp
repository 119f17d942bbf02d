// Comments: {...}, /*...*/ and // up to the next carriage return; unclosed ones run to the end.
#include <string>

#include "expr/preprocess.h"

void removeComments(std::string& text) {
    const std::size_t n = text.size();
    std::size_t write = 0;
    std::size_t read = 0;
    while (read < n) {
        const char c = text[read];
        const char next = read + 1 < n ? text[read + 1] : '\0';
        std::size_t end = std::string::npos;
        if (c == '{') {
            end = text.find('}', read + 1);
            read = end == std::string::npos ? n : end + 1;
        } else if (c == '/' && next == '*') {
            end = text.find("*/", read + 2);
            read = end == std::string::npos ? n : end + 2;
        } else if (c == '/' && next == '/') {
            end = text.find('\r', read + 2);  // the carriage return itself stays
            read = end == std::string::npos ? n : end;
        } else {
            text[write++] = c;
            ++read;
        }
    }
    text.resize(write);
}
