// qvtplot render: a graph file drawn without a display, by the program's own reader, main
// window and drawGraph, onto an image, a PDF page or the recorder.
#include "tools/qvtplot/render_command.h"

#include <malloc.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analysis/graph_curves.h"
#include "document/graph_file.h"
#include "expr/evaluator.h"
#include "plot/draw_graph.h"
#include "platform/win32.h"
#include "tools/qvtplot/analysis_arguments.h"
#include "tools/qvtplot/graph_reading.h"
#include "tools/qvtplot/hidden_main_window.h"
#include "tools/qvtplot/message_lines.h"
#include "tools/qvtplot/render_names.h"
#include "tools/qvtplot/render_output.h"
#include "tools/qvtplot/time_limit.h"

namespace {

// The command line's view options; SVG and PDF keep the curves' points between the pixels.
ViewOptions viewFor(const CommandLine& line, const RenderTarget& target) {
    ViewOptions view = line.view;
    view.finePoints = target.output == RenderOutput::Svg || target.output == RenderOutput::Pdf;
    return view;
}

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The phases of one render, for --timings. In a batch, start is the platform's start for the
// first file and zero for the others.
struct Timings {
    Clock::time_point begin = Clock::now();
    Clock::time_point started, read, drawn, written;

    void print() const {
        std::fprintf(stderr, "timings (ms): start %.2f, reading %.2f, drawing %.2f, writing %.2f\n",
                     millisecondsBetween(begin, started), millisecondsBetween(started, read),
                     millisecondsBetween(read, drawn), millisecondsBetween(drawn, written));
    }
};

// One graph file read, drawn and written: the exit status a render of it alone ends with.
int renderGraph(HWND mainWindow, const CommandLine& line, const std::string& graphFile,
                const std::string& outputFile, Timings& timings, TimeLimit& limit) {
    if (!readGraph(mainWindow, graphFile)) return exitNotRead;
    timings.read = Clock::now();
    // A tangent or an area on a curve the graph does not have would be left out without a word.
    const CurveAnalysisView& analysis = line.view.analysis;
    if (analysis.tangentCurve >= 0 || analysis.areaCurve >= 0) {
        const std::string problem = curveNumberProblem(analysis, graphOfSettings().curves.size(), graphFile);
        if (!problem.empty()) {
            std::fprintf(stderr, "qvtplot: %s (qvtplot analyze lists them)\n", problem.c_str());
            return exitUsage;
        }
    }

    RenderTarget target;
    if (!openRenderTarget(line, outputFile, target)) return exitNotWritten;
    // As a Plot press: a fresh start for the evaluation error and the X range message.
    errorReported = 0;
    rangeWarningShown = 0;
    const int messagesBefore = messageBoxesPrinted();
    const int stopped = drawGraph(target.dc, target.width, target.height, target.printing, viewFor(line, target), nullptr);
    const bool messageShown = messageBoxesPrinted() != messagesBefore;
    timings.drawn = Clock::now();

    // Past the limit nothing is written, however far the drawing came.
    if (!limit.beginWriting()) {
        discardRenderTarget(target);
        return exitTimeLimit;
    }
    struct WritingScope {
        TimeLimit& limit;
        ~WritingScope() { limit.endWriting(); }
    } writing{limit};
    // A domain error closes the graph window: nothing of the drawing is kept.
    if (stopped == drawingEvaluationError) {
        discardRenderTarget(target);
        timings.written = timings.drawn;
        if (line.timings) timings.print();
        return exitErrorReported;
    }
    const bool written = finishRenderTarget(target);
    timings.written = Clock::now();
    if (line.timings) timings.print();
    if (!written) return exitNotWritten;
    return messageShown ? exitMessageShown : exitOk;
}

const char* extensionOf(RenderOutput output) {
    return output == RenderOutput::Svg ? "svg" : output == RenderOutput::Pdf ? "pdf" : "png";
}

// The output folder must be there before anything is drawn: no file of the batch could be
// written otherwise. It is not created: a mistyped name should not make a new folder.
bool outputFolderIsThere(const std::string& directory) {
    struct stat status {};
    if (stat(directory.c_str(), &status) != 0) {
        std::fprintf(stderr, "qvtplot: the output folder '%s' does not exist\n", directory.c_str());
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        std::fprintf(stderr, "qvtplot: the output folder '%s' is not a folder\n", directory.c_str());
        return false;
    }
    return true;
}

// Every graph file to DIR/NAME.FORMAT, each read, drawn and written on its own in the one
// main window, which a successful read sets whole; a file that is refused (or not drawn, or
// not written) is named and the others still go on.
int renderBatch(HWND mainWindow, const CommandLine& line, Timings& timings, TimeLimit& limit) {
    bool allWritten = true, curveMissing = false;
    for (const std::string& graphFile : line.graphFiles) {
        const std::string outputFile = outputPathIn(line.outputDirectory, graphFile, extensionOf(line.output));
        const int status = renderGraph(mainWindow, line, graphFile, outputFile, timings, limit);
        if (status == exitTimeLimit) return exitTimeLimit;  // the files before it stay written
        if (status != exitOk && status != exitMessageShown) {
            allWritten = false;
            curveMissing = curveMissing || status == exitUsage;
            std::fprintf(stderr, "qvtplot: '%s' was not drawn into '%s'\n", graphFile.c_str(), outputFile.c_str());
        }
        timings = Timings{};
        timings.started = timings.begin;
    }
    // A file without the --curve asked for is bad usage, which outweighs a file not written.
    return curveMissing ? exitUsage : allWritten ? exitOk : exitNotWritten;
}

}  // namespace

int runRender(const CommandLine& line) {
    Timings timings;
    // Each picture's memory (a few megabytes of pixels, the encoder's buffers) stays with the
    // process for the next: handed back to the system and taken again, every page of it would
    // be faulted in afresh for each graph of a batch.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    // The heap grows in large steps: untouched room costs nothing, and the start and the
    // picture's buffers then take a few system calls instead of one every 128 KiB.
    mallopt(M_TOP_PAD, 64 << 20);
    TimeLimit limit(line.timeLimitSeconds);
    DrawingWatchScope watched(limit.watch());
    if (!line.outputDirectory.empty() && !outputFolderIsThere(line.outputDirectory)) return exitNotWritten;
    printMessageBoxesToStandardError();
    prepareRenderTarget(line);  // the PNG encoder's threads start beside the rest of the start
    HINSTANCE instance = startPlatform();
    HWND mainWindow = createHiddenMainWindow(instance);
    if (mainWindow == nullptr) return exitNotRead;
    timings.started = Clock::now();
    const int status = line.outputDirectory.empty()
                           ? renderGraph(mainWindow, line, line.graphFile, line.outputFile, timings, limit)
                           : renderBatch(mainWindow, line, timings, limit);
    limit.finish();
    if (status == exitTimeLimit) limit.printStopped();
    return status;
}

#if defined(__SANITIZE_ADDRESS__)
#define QVT_CHECKS_LEAKS_AT_EXIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QVT_CHECKS_LEAKS_AT_EXIT 1
#endif
#endif

void endRenderProcess(int status) {
#if defined(QVT_CHECKS_LEAKS_AT_EXIT)
    std::exit(status);  // the sanitized build looks for leaks at exit
#else
    // Everything render wrote is flushed and closed: the files by the export, standard output
    // by the caller. Qt's application, windows and font caches are freed by the system faster
    // than by their destructors.
    std::fflush(stderr);
    std::_Exit(status);
#endif
}
