#include "tests/support/settings_window.h"

#include "document/graph_settings.h"
#include "expr/evaluator.h"

namespace {

constexpr const char* settingsWindowClass = "QvtSettingsWindow";

LRESULT CALLBACK plainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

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
