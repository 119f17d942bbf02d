// qvtplot: the expression language of the plotter on the command line, and graph files drawn
// without a display. No window is ever shown: message boxes are routed to standard error.
#include <cstdio>

#include "tools/qvtplot/analyze_command.h"
#include "tools/qvtplot/command_line.h"
#include "tools/qvtplot/eval_command.h"
#include "tools/qvtplot/fit_command.h"
#include "tools/qvtplot/prep_command.h"
#include "tools/qvtplot/render_command.h"
#include "tools/qvtplot/standard_output.h"

namespace {

int runCommand(const CommandLine& line) {
    switch (line.command) {
        case Command::Help: writeStandardOutput(helpText(line.helpTopic)); return exitOk;
        case Command::Version: writeStandardOutput("qvtplot " QVT_VERSION "\n"); return exitOk;
        case Command::Eval: return runEval(line);
        case Command::Prep: return runPrep(line);
        case Command::Render: return runRender(line);
        case Command::Analyze: return runAnalyze(line);
        case Command::Fit: return runFit(line);
        case Command::Invalid: break;
    }
    std::fprintf(stderr, "qvtplot: %s (try '%s')\n", line.problem.c_str(), helpCommand(line.helpTopic).c_str());
    return exitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line = parseCommandLine(argc, argv);
    const int status = runCommand(line);
    // Whatever a command wrote must have arrived: a lost output is a failure, whatever else.
    const int result = finishStandardOutput() ? status : exitNotWritten;
    if (line.command == Command::Render) endRenderProcess(result);
    return result;
}
