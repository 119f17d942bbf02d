// qvtplot render: a graph file drawn without a display, by the program's own reader, main
// window and drawGraph, onto an image, a PDF page or the recorder.
#include "tools/qvtplot/render_command.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "document/graph_file.h"
#include "expr/evaluator.h"
#include "plot/draw_graph.h"
#include "platform/win32.h"
#include "tools/qvtplot/hidden_main_window.h"
#include "tools/qvtplot/message_lines.h"
#include "tools/qvtplot/render_output.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The phases of one render, for --timings.
struct Timings {
    Clock::time_point begin = Clock::now();
    Clock::time_point started, read, drawn, written;

    void print() const {
        std::fprintf(stderr, "timings (ms): start %.2f, reading %.2f, drawing %.2f, writing %.2f\n",
                     millisecondsBetween(begin, started), millisecondsBetween(started, read),
                     millisecondsBetween(read, drawn), millisecondsBetween(drawn, written));
    }
};

// Why a graph file could not be opened, as the platform's last error tells it.
const char* openFailureReason(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "no such file";
    case ERROR_ACCESS_DENIED: return "no right to read it";
    case ERROR_SHARING_VIOLATION: return "another program holds it open";
    default: return "it cannot be opened";
    }
}

// The graph file read as File, Open reads it. The window's message for a file that cannot be
// opened advises creating it with File > Save; here the file is named and said to be
// unreadable instead. Every other message of the reader is written as it stands.
bool readGraph(HWND mainWindow, const std::string& name) {
    holdMessageBoxes();
    const GraphFileOutcome outcome = readGraphFile(mainWindow, name.c_str());
    const DWORD openError = GetLastError();
    releaseMessageBoxes(outcome != GraphFileOutcome::CannotOpen);
    if (outcome == GraphFileOutcome::CannotOpen)
        std::fprintf(stderr, "qvtplot: cannot read '%s': %s\n", name.c_str(), openFailureReason(openError));
    return outcome == GraphFileOutcome::Read;
}

// Qt sees only the program name: the render arguments are not its options.
HINSTANCE startPlatform() {
    static char programName[] = "qvtplot";
    static char* arguments[] = {programName, nullptr};
    return initPlatformWithoutDisplay(1, arguments);
}

}  // namespace

int runRender(const CommandLine& line) {
    Timings timings;
    printMessageBoxesToStandardError();
    HINSTANCE instance = startPlatform();
    HWND mainWindow = createHiddenMainWindow(instance);
    if (mainWindow == nullptr) {
        std::fputs("qvtplot: the main window could not be created\n", stderr);
        return exitNotRead;
    }
    timings.started = Clock::now();

    if (!readGraph(mainWindow, line.graphFile)) return exitNotRead;
    timings.read = Clock::now();

    RenderTarget target;
    if (!openRenderTarget(line, target)) return exitNotWritten;
    // As a Plot press: a fresh start for the evaluation error and the X range message.
    errorReported = 0;
    rangeWarningShown = 0;
    const int messagesBefore = messageBoxesPrinted();
    const int stopped = drawGraph(target.dc, target.width, target.height, target.printing);
    const bool messageShown = messageBoxesPrinted() != messagesBefore;
    timings.drawn = Clock::now();

    // A domain error closes the graph window: nothing of the drawing is kept.
    if (stopped == 1) {
        discardRenderTarget(target);
        timings.written = timings.drawn;
        if (line.timings) timings.print();
        return exitErrorReported;
    }
    const bool written = finishRenderTarget(line, target);
    timings.written = Clock::now();
    if (line.timings) timings.print();
    if (!written) return exitNotWritten;
    return messageShown ? exitMessageShown : exitOk;
}
