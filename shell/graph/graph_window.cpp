#include "shell/graph/graph_window.h"

#include "document/command_ids.h"
#include "expr/evaluator.h"
#include "document/graph_settings.h"
#include "plot/curve_analysis_drawing.h"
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

// Everything a drawing reads besides the view options: the fields' texts, the switches, the
// time stamp and the size.
std::string drawingInputs() {
    constexpr SettingField fields[] = {
        SettingField::MainTitle, SettingField::YAxisTitle, SettingField::YMin, SettingField::YMax,
        SettingField::YSteps, SettingField::XAxisTitle, SettingField::XMin, SettingField::XMax,
        SettingField::XSteps, SettingField::ParmMin, SettingField::ParmMax, SettingField::ParmSteps,
        SettingField::K2, SettingField::K3, SettingField::K4, SettingField::FunctionText,
        SettingField::ComparisonText};
    std::string inputs;
    for (SettingField field : fields) {
        inputs += readSettingText(field);
        inputs += '\0';
    }
    inputs += std::to_string(angleUnit) + " " + std::to_string(gridLines) + " " + std::to_string(yAutoScale) + " " +
              std::to_string(static_cast<int>(graphType)) + " " + std::to_string(drawingWidth) + "x" +
              std::to_string(drawingHeight) + " " + timeSaved;
    return inputs;
}

ViewOptions withoutTangent(ViewOptions view) {
    view.analysis.tangentCurve = -1;
    view.analysis.tangentX = 0;
    return view;
}

// A tangent that moved over an unchanged graph: the kept picture and the tangent over it, the
// same picture a whole drawing makes. False when the picture is not that graph's.
bool paintTangentOverKeptPicture(HWND window, GraphView& view, const ViewOptions& drawView) {
    if (!view.pictureKept || !view.drawn.mapped || view.keptView != withoutTangent(drawView) ||
        view.keptInputs != drawingInputs())
        return false;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const bool shown = PaintKeptPicture(dc) != FALSE;
    if (shown) drawTangentOver(dc, view.drawn, drawView, false);
    EndPaint(window, &paint);
    if (!shown) {
        view.pictureKept = false;
        InvalidateRect(window, nullptr, FALSE);
        return true;
    }
    refreshGraphOverlay(window, view);
    return true;
}

void onPaint(HWND window) {
    // A print over this window shows its progress: the window is drawn again after it.
    if (drawingUnderway(window)) {
        putOffPaint(window);
        return;
    }
    const ViewOptions drawView = graphDrawingView(window);
    const bool tangent = drawView.analysis.tangentCurve >= 0;
    if (GraphView* view = graphViewOf(window); view != nullptr && errorReported == 0 && tangent &&
                                               paintTangentOverKeptPicture(window, *view, drawView))
        return;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    int stopped = 0;
    int percentDone = 0;
    DrawnGraph drawn;
    // A new drawing takes the place of a stopped one, and of its note.
    if (GraphView* view = graphViewOf(window)) {
        view->stoppedAtPercent = -1;
        view->pictureKept = false;
    }
    // After an evaluation error nothing is drawn until Plot or a text change clears the flag.
    if (errorReported == 0) {
        // With a tangent, the graph is drawn without it and kept, then the tangent over it.
        const std::string inputs = tangent ? drawingInputs() : std::string();
        stopped = drawGraphWatched(window, dc, drawingWidth, drawingHeight, false,
                                   tangent ? withoutTangent(drawView) : drawView, &drawn, &percentDone);
        GraphView* view = graphViewOf(window);
        const bool whole = paint.rcPaint.left == 0 && paint.rcPaint.top == 0 && paint.rcPaint.right >= drawingWidth &&
                           paint.rcPaint.bottom >= drawingHeight;
        if (tangent && stopped == drawingComplete && IsWindow(window)) {
            if (view != nullptr && whole && KeepPaintedPicture(dc)) {
                view->pictureKept = true;
                view->keptInputs = inputs;
                view->keptView = withoutTangent(drawView);
            }
            drawTangentOver(dc, drawn, drawView, false);
        }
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
                                  mainWindowHandle(), buildGraphMenuBar(), programInstance(), nullptr);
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
    case WM_INITMENUPOPUP:
        markGraphMenu(reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_TIMER:
        if (wParam == copiedNoteTimer)
            if (GraphView* view = graphViewOf(window)) endCopiedNote(window, *view);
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
