// Parsing the arguments of qvtplot.
#include "tools/qvtplot/command_line.h"

#include <cstring>

#include "document/number_fields.h"
#include "expr/decimal_reading.h"

namespace {

CommandLine invalid(std::string problem) {
    CommandLine line;
    line.command = Command::Invalid;
    line.problem = std::move(problem);
    return line;
}

// A number option's value must be a decimal number and nothing else.
bool readNumber(const char* text, double& value) {
    const std::size_t length = std::strlen(text);
    if (length == 0 || decimalPrefixLength(text) != length) return false;
    value = readDecimal(text);
    return true;
}

}  // namespace

CommandLine parseCommandLine(int argc, char** argv) {
    if (argc < 2) return invalid("no command given");
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        if (argc > 2) return invalid("--help takes no arguments");
        CommandLine line;
        line.command = Command::Help;
        return line;
    }
    if (command != "eval" && command != "prep") return invalid("unknown command '" + command + "'");

    CommandLine line;
    line.command = command == "eval" ? Command::Eval : Command::Prep;
    bool haveText = false;
    bool optionsEnded = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            if (line.command == Command::Prep) return invalid("prep takes no option '" + arg + "'");
            if (arg == "--degrees") {
                line.degrees = 1;
                continue;
            }
            double* target = nullptr;
            double xValue = 0.0;
            if (arg == "--x") target = &xValue;
            else if (arg == "--k") target = &line.k;
            else if (arg == "--k2") target = &line.k2;
            else if (arg == "--k3") target = &line.k3;
            else if (arg == "--k4") target = &line.k4;
            else return invalid("unknown option '" + arg + "'");
            if (i + 1 >= argc) return invalid(arg + " needs a number");
            if (!readNumber(argv[i + 1], *target)) {
                return invalid(arg + " needs a number, not '" + std::string(argv[i + 1]) + "'");
            }
            ++i;
            if (target == &xValue) line.xValues.push_back(xValue);
            continue;
        }
        if (haveText) return invalid("more than one TEXT given");
        line.text = arg;
        haveText = true;
    }
    if (!haveText) return invalid("no TEXT given");
    return line;
}

const char* helpText() {
    return "Usage:\n"
           "  qvtplot eval [--degrees] [--x V]... [--k V] [--k2 V] [--k3 V] [--k4 V] TEXT\n"
           "  qvtplot prep TEXT\n"
           "  qvtplot --help\n"
           "\n"
           "eval  evaluates TEXT as one function text (no comments or macros) and prints one\n"
           "      line per --x value (x = 0 when none is given): the value as %.17g, or\n"
           "      'error-marker' when the expression has no value there. --degrees sets the\n"
           "      angle unit to degrees; --k, --k2, --k3, --k4 set the parameters (default 0).\n"
           "      Each message box a built-in function would show is printed to standard error\n"
           "      as 'TITLE: TEXT' (line breaks written as \\n); the exit status is then 3.\n"
           "prep  removes comments, expands sym/define macros and extracts the function text\n"
           "      as the plot does for the main input, prints the resulting text, then a last\n"
           "      line 'function' or 'data'.\n"
           "\n"
           "TEXT '-' reads the text from standard input (for eval without its trailing line\n"
           "breaks). Put '--' before a TEXT that begins with '--'. Numbers use the decimal point.\n"
           "Exit status: 0 done, 2 bad usage, 3 a built-in function reported a domain error.\n";
}
