#include "shell/graph/graph_window.h"

#include "document/command_ids.h"
#include "expr/evaluator.h"
#include "plot/draw_graph.h"
#include "shell/class_names.h"
#include "shell/graph/graph_ranges.h"
#include "shell/graph/graph_view.h"
#include "shell/main/main_commands.h"
#include "shell/main/main_window.h"
#include "shell/graph/print_graph.h"
#include "shell/graph/sliders_window.h"
#include "shell/graph/view_choice.h"
#include "shell/graph/watched_drawing.h"
#include "shell/shell_texts.h"

namespace {

HWND graphWindow = nullptr;
int drawingWidth = 0;   // client size from the latest WM_SIZE
int drawingHeight = 0;

void onPaint(HWND window) {
    // A print over this window shows its progress: the window is drawn again after it.
    if (drawingUnderway(window)) {
        putOffPaint(window);
        return;
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    int stopped = 0;
    int percentDone = 0;
    DrawnGraph drawn;
    // A new drawing takes the place of a stopped one, and of its note.
    if (GraphView* view = graphViewOf(window)) view->stoppedAtPercent = -1;
    // After an evaluation error nothing is drawn until Plot or a text change clears the flag.
    if (errorReported == 0) {
        stopped = drawGraphWatched(window, dc, drawingWidth, drawingHeight, false, graphDrawingView(window), &drawn,
                                   &percentDone);
    }
    EndPaint(window, &paint);
    // Its close box was clicked while it drew: the window closes now that the drawing is over.
    if (closeAskedWhileDrawing(window)) {
        if (IsWindow(window)) DestroyWindow(window);
        return;
    }
    // The error message has been shown; the window closes itself, which enables Plot again.
    // A message box open during the drawing runs its own loop, which may already have replaced
    // this window.
    if (stopped == drawingEvaluationError && IsWindow(window)) {
        DestroyWindow(window);
        return;
    }
    // The readout reads values off the drawing just made, where the pointer still is.
    // A stopped drawing stays as far as it came, with a note saying so.
    if (GraphView* view = graphViewOf(window)) {
        view->drawn = std::move(drawn);
        followSelection(view->drawn, view->selection);
        keepAreaWithSelection(window, *view);
        // A drawing given up for a newer value says nothing: the next one follows at once.
        if (stopped == drawingStopped && !drawingGaveWay(window)) view->stoppedAtPercent = percentDone;
        refreshGraphOverlay(window, *view);
    }
}

}  // namespace

void createGraphWindow() {
    if (graphWindow != nullptr && IsWindow(graphWindow)) {
        DestroyWindow(graphWindow);
    }
    graphWindow = CreateWindowExA(0, graphWindowClass, graphWindowCaption, WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  mainWindowHandle(), nullptr, programInstance(), nullptr);
    if (graphWindow != nullptr && !IsWindow(graphWindow)) {
        graphWindow = nullptr;  // it closed itself while being created
    }
}

HWND graphWindowHandle() {
    return graphWindow;
}

namespace {

// While a drawing shows its progress, the window takes only what stops it (Escape, its close
// box) and what keeps it whole (its size, its end); the rest is left alone, as the drawing uses
// the window, its view and the settings. True when the message was taken here.
bool whileDrawing(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!drawingUnderway(window)) return false;
    result = 0;
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            stopDrawing(window, false);
            stopSliderAnimation();
        }
        return true;
    case WM_CLOSE:
        stopDrawing(window, true);
        return true;
    case WM_SIZE:
    case WM_PAINT:
    case WM_DESTROY:
    case WM_CAPTURECHANGED:
        return false;
    default:
        if (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL) return true;
        if (message == WM_KEYUP || message == WM_COMMAND || message == WM_CONTEXTMENU || message == WM_MOUSELEAVE)
            return true;
        result = DefWindowProcA(window, message, wParam, lParam);
        return true;
    }
}

}  // namespace

LRESULT CALLBACK GraphWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT taken = 0;
    if (whileDrawing(window, message, wParam, lParam, taken)) return taken;
    if (graphMouseMessage(window, message, wParam, lParam)) {
        return 0;
    }
    switch (message) {
    case WM_CREATE:
        CreateWindowExA(0, buttonControlClass, printGraphButtonText, WS_CHILD | WS_VISIBLE | WS_BORDER | BS_DEFPUSHBUTTON,
                        0, 0, 100, 25, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ID_PRINT_GRAPH)),
                        programInstance(), nullptr);
        openGraphView(window).startRanges = currentRangeTexts();
        return 0;
    case WM_SIZE:
        drawingWidth = LOWORD(lParam);
        drawingHeight = HIWORD(lParam);
        return 0;
    case WM_PAINT:
        onPaint(window);
        return 0;
    case WM_KEYDOWN:
        graphWindowKey(window, wParam);
        return 0;
    case WM_CONTEXTMENU:
        showGraphContextMenu(window, lParam);
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == 0) {
            if (LOWORD(wParam) == ID_PRINT_GRAPH) {
                printGraph();
            } else {
                graphWindowCommand(window, LOWORD(wParam));
            }
        }
        return 0;
    case WM_DESTROY:
        closeGraphView(window);
        if (graphWindow == window) {
            graphWindow = nullptr;
        }
        enablePlotButton();
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
