// qvtplot fit: each graph file read as render reads it, its comparison function fitted to the
// data of its main text, in silence: a domain error at a data point only makes that trial
// step fail.
#include "tools/qvtplot/fit_command.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "analysis/fit_problem.h"
#include "analysis/fit_text.h"
#include "analysis/least_squares_fit.h"
#include "plot/plot_settings.h"
#include "tools/qvtplot/analyze_report.h"
#include "tools/qvtplot/graph_reading.h"
#include "tools/qvtplot/hidden_main_window.h"
#include "tools/qvtplot/message_lines.h"
#include "tools/qvtplot/standard_output.h"
#include "tools/qvtplot/time_limit.h"

namespace {

std::string jsonText(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string jsonNumber(double value) { return std::isfinite(value) ? shortestNumber(value) : "null"; }

std::string resultJson(const std::string& file, const FitResult& result) {
    std::string text = "{\"file\": " + jsonText(file);
    text += std::string(", \"converged\": ") + (result.converged() ? "true" : "false");
    text += ", \"stopped\": " + jsonText(fitStopName(result.stop));
    if (!result.reason.empty()) text += ", \"reason\": " + jsonText(result.reason);
    text += ", \"parameters\": [";
    for (size_t j = 0; j < result.parameters.size(); ++j) {
        const FittedParameter& p = result.parameters[j];
        if (j > 0) text += ", ";
        text += std::string("{\"name\": \"") + fitParameterName(p.parameter) + "\", \"value\": " + jsonNumber(p.value) +
                ", \"error\": " + jsonNumber(p.error) + "}";
    }
    text += "], \"rss\": " + jsonNumber(result.rss);
    text += ", \"residual_sd\": " + jsonNumber(result.residualSd);
    text += ", \"r_squared\": " + jsonNumber(result.rSquared);
    text += ", \"points\": " + std::to_string(result.points);
    text += ", \"iterations\": " + std::to_string(result.iterations);
    text += ", \"correlation\": ";
    if (!result.errorsKnown()) {
        text += "null";
    } else {
        text += "[";
        for (size_t i = 0; i < result.correlation.size(); ++i) {
            text += i > 0 ? ", [" : "[";
            for (size_t j = 0; j < result.correlation[i].size(); ++j) text += (j > 0 ? ", " : "") + jsonNumber(result.correlation[i][j]);
            text += "]";
        }
        text += "]";
    }
    return text + "}\n";
}

}  // namespace

int runFit(const CommandLine& line) {
    const FitOptions& options = line.fit;
    TimeLimit limit(line.timeLimitSeconds);
    DrawingWatchScope watched(limit.watch());
    printMessageBoxesToStandardError();
    HWND mainWindow = createHiddenMainWindow(startPlatform());
    if (mainWindow == nullptr) return exitNotRead;
    // Everything is gathered first: a request that a file cannot take is bad usage, and then
    // nothing is written.
    std::string output;
    bool someNotFitted = false, someNotConverged = false;
    const bool several = line.graphFiles.size() > 1;
    for (const std::string& file : line.graphFiles) {
        if (!readGraph(mainWindow, file)) {
            someNotFitted = true;
            continue;
        }
        PlotSettings settings;
        readPlotSettings(settings);
        FitProblem problem;
        std::string why;
        const FitRefusal refusal = prepareFit(settings, options.request, problem, why);
        if (refusal == FitRefusal::BadRequest) {
            std::fprintf(stderr, "qvtplot: %s: %s (try '%s')\n", file.c_str(), why.c_str(), helpCommand(Command::Fit).c_str());
            return exitUsage;
        }
        if (refusal != FitRefusal::None) {
            std::fprintf(stderr, "qvtplot: %s: %s\n", file.c_str(), why.c_str());
            someNotFitted = true;
            continue;
        }
        const FitResult result = fitLeastSquares(problem);
        if (limit.passed()) break;
        if (!result.converged()) someNotConverged = true;
        if (options.json) {
            output += resultJson(file, result);
        } else {
            if (several) output += (output.empty() ? "" : "\n") + file + ":\n";
            output += fitResultTable(result);
        }
    }
    const int written = writeGatheredOutput(limit, output);
    if (written != exitOk) return written;
    return someNotFitted ? exitNotRead : someNotConverged ? exitNotConverged : exitOk;
}
