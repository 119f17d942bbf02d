#include "tests/support/settings_window.h"

#include "document/command_ids.h"
#include "document/graph_settings.h"
#include "expr/evaluator.h"

namespace {

constexpr const char* settingsWindowClass = "QvtSettingsWindow";
void (*changeHook)() = nullptr;

// The graph type commands as the main window runs them (the graph file reader sends them), and
// the change notifications to the test's hook; everything else as a plain window.
LRESULT CALLBACK plainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        switch (LOWORD(wParam)) {
        case ID_GRAPH_LINEAR: setGraphType(GraphType::Linear); return 0;
        case ID_GRAPH_LOG_Y: setGraphType(GraphType::LogY); return 0;
        case ID_GRAPH_LOG_X: setGraphType(GraphType::LogX); return 0;
        case ID_GRAPH_LOG_LOG: setGraphType(GraphType::LogLog); return 0;
        default:
            if (HIWORD(wParam) == EN_CHANGE && changeHook) changeHook();
            return 0;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void setSettingsChangeHook(void (*hook)()) { changeHook = hook; }

HWND createSettingsWindow() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = plainWindowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = settingsWindowClass;
    RegisterClassA(&windowClass);  // 0 once registered; the class stays usable
    HWND window = CreateWindowExA(0, settingsWindowClass, "settings", WS_OVERLAPPEDWINDOW, 0, 0, 400, 440,
                                  nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return nullptr;
    angleUnit = 0;
    gridLines = 0;
    yAutoScale = 0;
    graphType = GraphType::Linear;
    timeSaved[0] = '\0';
    errorReported = 0;
    createSettingControls(window, instance, settingsWindowClientWidth, settingsWindowClientHeight);
    return window;
}
