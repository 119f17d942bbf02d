// qvtplot analyze: each graph file read as render reads it, its curves analysed over the x
// range they are drawn across (or the one given), in silence: a domain error inside the range
// only makes that point undefined.
#include "tools/qvtplot/analyze_command.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "analysis/curve_function.h"
#include "analysis/function_bounds.h"
#include "expr/evaluator.h"
#include "plot/quiet_evaluation.h"
#include "tools/qvtplot/analyze_report.h"
#include "tools/qvtplot/graph_reading.h"
#include "tools/qvtplot/hidden_main_window.h"
#include "tools/qvtplot/message_lines.h"
#include "tools/qvtplot/standard_output.h"
#include "tools/qvtplot/time_limit.h"

namespace {

// The graph's range with --from and --to put in; a logarithmic scan only while both ends
// stay positive.
AnalysisRange rangeAsked(const AnalyzeOptions& options, const AnalysisRange& graphRange) {
    AnalysisRange range = graphRange;
    if (options.haveFrom) range.from = options.from;
    if (options.haveTo) range.to = options.to;
    range.logarithmic = graphRange.logarithmic && range.from > 0 && range.to > 0;
    return range;
}

void valuesAndAreas(const AnalyzeOptions& options, AnalysisReport& report) {
    QuietEvaluation quiet;
    EvalContext context;
    const size_t count = report.graph.curves.size();
    report.values.assign(count, {});
    report.areas.assign(count, {});
    for (size_t c = 0; c < count; ++c) {
        CurveFunction curve = curveFunction(report.graph, report.graph.curves[c]);
        CompiledExpression intervalForm;
        attachIntervalForm(curve, intervalForm);  // bounds that find a peak between the rule's nodes
        AnalysedFunction f{&curve, nullptr, &context};
        for (double x : options.at) {
            ValueAt v;
            v.x = x;
            v.y = f(x);
            v.defined = !std::isnan(v.y);
            if (v.defined) v.slope = slopeAt(f, x, slopeStartInRange(report.range, x));
            report.values[c].push_back(v);
        }
        for (const AreaRequest& a : options.areas) report.areas[c].push_back(AreaOver{a.from, a.to, integrate(f, a.from, a.to)});
    }
}

}  // namespace

int runAnalyze(const CommandLine& line) {
    const AnalyzeOptions& options = line.analyze;
    // The analysis reads the watch's stop flag between its refinements: past the limit it ends
    // with what it found, and nothing is written.
    TimeLimit limit(line.timeLimitSeconds);
    DrawingWatchScope watched(limit.watch());
    printMessageBoxesToStandardError();
    HWND mainWindow = createHiddenMainWindow(startPlatform());
    if (mainWindow == nullptr) return exitNotRead;
    // Everything is gathered first: a range that the files make empty is bad usage, and then
    // nothing is written.
    std::string output;
    int status = exitOk;
    const bool several = line.graphFiles.size() > 1;
    for (const std::string& file : line.graphFiles) {
        if (!readGraph(mainWindow, file)) {
            status = exitNotRead;
            continue;
        }
        AnalysisReport report;
        report.graph = graphOfSettings();
        report.range = rangeAsked(options, report.graph.range);
        if ((options.haveFrom || options.haveTo) && !(report.range.from < report.range.to)) {
            std::fprintf(stderr, "qvtplot: --from must be below --to: %s's range would be %s to %s (try 'qvtplot analyze --help')\n",
                         file.c_str(), shortestNumber(report.range.from).c_str(), shortestNumber(report.range.to).c_str());
            return exitUsage;
        }
        findGraphPoints(report.graph, report.range, report.points);
        valuesAndAreas(options, report);
        if (limit.passed()) break;
        if (options.json) {
            output += reportJson(report);
        } else {
            if (several) output += (output.empty() ? "" : "\n") + file + ":\n";
            output += reportTable(report);
        }
    }
    const int written = writeGatheredOutput(limit, output);
    return written != exitOk ? written : status;
}
