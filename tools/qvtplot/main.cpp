// qvtplot: the expression language of the plotter on the command line, and graph files drawn
// without a display. No window is ever shown: message boxes are routed to standard error.
#include <cstdio>

#include "tools/qvtplot/command_line.h"
#include "tools/qvtplot/eval_command.h"
#include "tools/qvtplot/prep_command.h"
#include "tools/qvtplot/render_command.h"

int main(int argc, char** argv) {
    const CommandLine line = parseCommandLine(argc, argv);
    switch (line.command) {
        case Command::Help: std::fputs(helpText(), stdout); return exitOk;
        case Command::Version: std::fputs("qvtplot " QVT_VERSION "\n", stdout); return exitOk;
        case Command::Eval: return runEval(line);
        case Command::Prep: return runPrep(line);
        case Command::Render: return runRender(line);
        case Command::Invalid: break;
    }
    std::fprintf(stderr, "qvtplot: %s (try 'qvtplot --help')\n", line.problem.c_str());
    return exitUsage;
}
