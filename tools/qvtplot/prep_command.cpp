// qvtplot prep: the text after comments, macros and function-text extraction, and its mode.
#include "tools/qvtplot/prep_command.h"

#include <cstdio>
#include <string>

#include "expr/preprocess.h"
#include "tools/qvtplot/input_text.h"
#include "tools/qvtplot/standard_output.h"

int runPrep(const CommandLine& line) {
    std::string text;
    if (!readInputText(line.text, text)) return exitNotRead;
    preprocessInput(text);
    const bool data = extractFunctionText(text);
    writeStandardOutput(text);
    writeStandardOutput(data ? "\ndata\n" : "\nfunction\n");
    return exitOk;
}
