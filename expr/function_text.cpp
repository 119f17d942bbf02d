// Telling function input from data input, and cutting out the function text.
#include <string>

#include "expr/preprocess.h"
#include "expr/text_classes.h"

bool extractFunctionText(std::string& text) {
    const std::size_t n = text.size();
    std::size_t write = 0;
    for (std::size_t read = 0; read < n; ++read) {
        const char c = text[read];
        if (c == '{') {
            const std::size_t end = text.find('}', read + 1);
            if (end == std::string::npos) break;  // an unclosed brace takes the rest
            read = end;
        } else if (!isWhiteSpace(c) || c == '\n') {
            text[write++] = c;  // line feeds stay: they end a function
        }
    }
    text.resize(write);

    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) return true;
    text.erase(0, equals + 1);
    return false;
}
