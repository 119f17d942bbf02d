#include "tools/qvtplot/input_text.h"

#include <cstdio>

std::string readInputText(const std::string& argument) {
    if (argument != "-") return argument;
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) text.append(buffer, n);
    return text;
}
