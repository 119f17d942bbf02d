// qvtplot prep: the text after comments, macros and function-text extraction, and its mode.
#include "tools/qvtplot/prep_command.h"

#include <cstdio>
#include <string>

#include "expr/preprocess.h"
#include "tools/qvtplot/input_text.h"

int runPrep(const CommandLine& line) {
    std::string text = readInputText(line.text);
    preprocessInput(text);
    const bool data = extractFunctionText(text);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputs(data ? "\ndata\n" : "\nfunction\n", stdout);
    std::fflush(stdout);
    return exitOk;
}
