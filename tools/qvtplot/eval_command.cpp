// qvtplot eval: one evaluation per x value, message boxes written to standard error.
#include "tools/qvtplot/eval_command.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "expr/evaluator.h"
#include "platform/win32.h"
#include "tools/qvtplot/input_text.h"
#include "tools/qvtplot/message_lines.h"
#include "tools/qvtplot/standard_output.h"

namespace {

// %.17g in the "C" locale, whatever the environment says.
std::string formatValue(double value) {
    if (value == errorMarker) return "error-marker";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, 17);
    return std::string(buffer, result.ptr);
}

}  // namespace

int runEval(const CommandLine& line) {
    std::string text;
    if (!readInputText(line.text, text)) return exitNotRead;
    if (line.text == "-") {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    }
    printMessageBoxesToStandardError();
    errorReported = 0;
    EvalContext context;
    const std::vector<double> xValues = line.xValues.empty() ? std::vector<double>{0.0} : line.xValues;
    for (double x : xValues) {
        const double value = evaluateExpression(context, text.c_str(), line.degrees, x, line.k,
                                                line.k2, line.k3, line.k4);
        writeStandardOutput(formatValue(value) + "\n");
    }
    routeMessageBoxes(nullptr);
    return errorReported ? exitErrorReported : exitOk;
}
