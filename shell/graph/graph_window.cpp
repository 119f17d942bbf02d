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
#include "shell/graph/view_choice.h"
#include "shell/shell_texts.h"

namespace {

HWND graphWindow = nullptr;
int drawingWidth = 0;   // client size from the latest WM_SIZE
int drawingHeight = 0;

void onPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    int stopped = 0;
    DrawnGraph drawn;
    // After an evaluation error nothing is drawn until Plot or a text change clears the flag.
    if (errorReported == 0) {
        stopped = drawGraph(dc, drawingWidth, drawingHeight, false, currentViewOptions(), &drawn);
    }
    EndPaint(window, &paint);
    // The error message has been shown; the window closes itself, which enables Plot again.
    // A message box open during the drawing runs its own loop, which may already have replaced
    // this window.
    if (stopped == 1 && IsWindow(window)) {
        DestroyWindow(window);
        return;
    }
    // The readout reads values off the drawing just made, where the pointer still is.
    if (GraphView* view = graphViewOf(window)) {
        view->drawn = std::move(drawn);
        followSelection(view->drawn, view->selection);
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

LRESULT CALLBACK GraphWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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
