// Commands of the main window, dispatched by ID. The settings live in the controls and the
// switch variables of the document layer; these commands only change them and open windows.
#include "shell/main/main_commands.h"

#include "document/command_ids.h"
#include "document/file_commands.h"
#include "document/graph_settings.h"
#include "document/time_stamp.h"
#include "expr/evaluator.h"
#include "plot/draw_graph.h"
#include "shell/graph/graph_window.h"
#include "shell/help/help_windows.h"
#include "shell/graph/print_graph.h"
#include "shell/graph/sliders_window.h"
#include "shell/graph/watched_drawing.h"
#include "shell/shell_texts.h"

namespace {

void disablePlotButton() {
    HWND button = plotButtonHandle();
    if (button != nullptr && IsWindow(button)) {
        EnableWindow(button, FALSE);
    }
}

// Every change notification: the settings differ from the last plot, so Plot is offered again,
// the time stamp records the change, and an earlier evaluation error no longer blocks drawing.
void onSettingsChanged() {
    enablePlotButton();
    makeTimeStamp(timeSaved, sizeof timeSaved);
    errorReported = 0;
    followSliderFields();
}

// Copy, Cut and Paste go to whichever control has the keyboard focus; a button or the main
// window itself ignores them.
void sendToFocus(UINT editMessage) {
    HWND focus = GetFocus();
    if (focus != nullptr) {
        SendMessageA(focus, editMessage, 0, 0);
    }
}

// Plot stays disabled while a graph window is open; a window that could not be created, or
// that closed itself at once, leaves it enabled.
void disablePlotWhileGraphOpen() {
    if (graphWindowHandle() != nullptr) {
        disablePlotButton();
    }
}

void plot() {
    errorReported = 0;
    rangeWarningShown = 0;
    createGraphWindow();
    disablePlotWhileGraphOpen();
}

void printFromMenu() {
    createGraphWindow();
    disablePlotWhileGraphOpen();
    printGraph();
}

// The analysis windows belong to the graph window. Their keys reach the main window from
// every window; without a graph window the graph is plotted first, as File, Print does.
void openAnalysisWindow(int command) {
    if (graphWindowHandle() == nullptr) {
        plot();
        if (HWND graph = graphWindowHandle()) UpdateWindow(graph);
    }
    // The drawing may have met an evaluation error and closed the window again.
    if (HWND graph = graphWindowHandle()) SendMessageA(graph, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

void runCommand(HWND mainWindow, int command) {
    switch (command) {
    case ID_ANGLE:
        setAngleUnit(angleUnit == 0 ? 1 : 0);
        break;
    case ID_PLOT:
        plot();
        break;
    case ID_GRID:
        setGridLines(gridLines == 0 ? 1 : 0);
        break;
    case ID_AUTO_SCALE:
        setYAutoScale(yAutoScale == 0 ? 1 : 0);
        break;
    case ID_FILE_OPEN:
        openCommand();
        break;
    case ID_FILE_SAVE:
        saveFlow();
        break;
    case ID_FILE_SAVE_AS:
        saveAsCommand();
        break;
    case ID_FILE_REVERT:
        revertCommand();
        break;
    case ID_FILE_OPEN_CSV:
        openCsvCommand();
        break;
    case ID_FILE_PRINT:
        printFromMenu();
        break;
    case ID_FILE_EXIT:
        SendMessageA(mainWindow, WM_CLOSE, 0, 0);
        break;
    case ID_HELP_INSTRUCTIONS:
        openInstructionsWindow();
        break;
    case ID_HELP_FUNCTIONS:
        openFunctionsWindow();
        break;
    case ID_HELP_ABOUT:
        MessageBoxA(nullptr, aboutText, aboutTitle, MB_OK);
        break;
    case ID_GRAPH_LINEAR:
        setGraphType(GraphType::Linear);
        break;
    case ID_GRAPH_LOG_Y:
        setGraphType(GraphType::LogY);
        break;
    case ID_GRAPH_LOG_LOG:
        setGraphType(GraphType::LogLog);
        break;
    case ID_GRAPH_LOG_X:
        setGraphType(GraphType::LogX);
        break;
    case ID_EDIT_COPY:
        sendToFocus(WM_COPY);
        break;
    case ID_EDIT_CUT:
        sendToFocus(WM_CUT);
        break;
    case ID_EDIT_PASTE:
        sendToFocus(WM_PASTE);
        break;
    case ID_EDIT_SELECT_ALL:
        // Whatever control has the focus; the focus stays where it is.
        SendMessageA(settingControl(SettingField::FunctionText), EM_SETSEL, 0, 512);
        break;
    case ID_RESET_DEFAULT:
        resetDefault(mainWindow);
        break;
    case ID_PARAMETER_SLIDERS:
        openSlidersWindow();
        break;
    case ID_CLEAR_FUNCTION:
        // A program change to a multi-line control raises no change notification.
        SetWindowTextA(settingControl(SettingField::FunctionText), "");
        break;
    default:
        // Any other ID is ignored.
        break;
    }
}

}  // namespace

void enablePlotButton() {
    HWND button = plotButtonHandle();
    if (button != nullptr && IsWindow(button)) {
        EnableWindow(button, TRUE);
    }
}

// A key of the whole program (SetProgramKey) sends its command with this code.
constexpr int programKeyCode = 1;

void mainWindowCommand(HWND mainWindow, WPARAM wParam) {
    const int code = HIWORD(wParam);
    if (code == EN_CHANGE) {
        onSettingsChanged();
    } else if (code == 0) {
        // A command given while a drawing runs waits until it has returned, so that nothing
        // changes what the drawing is using; Plot stops the drawing on the screen first, and
        // then starts the new one. A print runs to its end.
        if (anyDrawingUnderway()) {
            if (LOWORD(wParam) == ID_PLOT) stopScreenDrawings();
            postAfterDrawing(mainWindow, WM_COMMAND, wParam, 0);
            return;
        }
        runCommand(mainWindow, LOWORD(wParam));
    } else if (code == programKeyCode) {
        const int command = LOWORD(wParam);
        if (command == ID_POINTS_OF_INTEREST || command == ID_TABLE_OF_VALUES) openAnalysisWindow(command);
        else if (command == ID_PARAMETER_SLIDERS) runCommand(mainWindow, command);
    }
}
