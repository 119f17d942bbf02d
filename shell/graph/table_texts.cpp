#include "shell/graph/table_texts.h"

#include <charconv>

std::string fifteenDigits(double value) {
    char text[40];
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
    std::string out(text, end);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

std::string shortestDigits(double value) {
    char text[40];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

namespace {
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}
}  // namespace

std::string csvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += csvField(fields[i]);
    }
    return line + "\r\n";
}
