#include "tools/qvtplot/input_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool readInputText(const std::string& argument, std::string& text) {
    if (argument != "-") {
        text = argument;
        return true;
    }
    text.clear();
    char buffer[4096];
    std::size_t n;
    errno = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) text.append(buffer, n);
    // The end of the input and a failed read both end the loop; only the first is a text.
    if (!std::ferror(stdin)) return true;
    const int error = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "qvtplot: cannot read standard input: %s\n", std::strerror(error));
    text.clear();
    return false;
}
