#include "shell/window_classes.h"

#include "shell/icon/app_icon.h"
#include "shell/class_names.h"
#include "shell/graph/fit_window.h"
#include "shell/graph/graph_window.h"
#include "shell/graph/points_window.h"
#include "shell/graph/sliders_window.h"
#include "shell/graph/values_window.h"
#include "shell/help/help_windows.h"
#include "shell/main/main_window.h"

namespace {

constexpr COLORREF mainBackground = RGB(255, 255, 198);  // pale yellow

}  // namespace

bool registerWindowClasses(HINSTANCE instance) {
    registerAppIcon();
    HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(appIconResource));
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));

    struct ClassEntry {
        const char* name;
        WNDPROC procedure;
        HBRUSH background;
    };
    const ClassEntry classes[] = {
        {mainWindowClass, MainWindowProc, CreateSolidBrush(mainBackground)},
        {graphWindowClass, GraphWindowProc, white},
        {instructionsWindowClass, InstructionsWindowProc, white},
        {functionsWindowClass, FunctionsWindowProc, white},
        {pointsWindowClass, PointsWindowProc, white},
        {tableWindowClass, TableWindowProc, white},
        {slidersWindowClass, SlidersWindowProc, CreateSolidBrush(mainBackground)},
        {fitWindowClass, FitWindowProc, white},
    };
    bool registered = true;
    for (const ClassEntry& entry : classes) {
        WNDCLASSA windowClass = {};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = entry.procedure;
        windowClass.cbClsExtra = 0;
        windowClass.cbWndExtra = 0;
        windowClass.hInstance = instance;
        windowClass.hIcon = icon;
        windowClass.hCursor = arrow;
        windowClass.hbrBackground = entry.background;
        windowClass.lpszMenuName = nullptr;
        windowClass.lpszClassName = entry.name;
        if (RegisterClassA(&windowClass) == 0) {
            registered = false;
        }
    }
    return registered;
}
