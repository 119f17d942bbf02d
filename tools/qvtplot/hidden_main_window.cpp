#include "tools/qvtplot/hidden_main_window.h"

#include <cstdio>

#include "shell/main/main_window.h"
#include "shell/window_classes.h"

HWND createHiddenMainWindow(HINSTANCE instance) {
    // Created without WS_VISIBLE, and never shown.
    HWND window = registerWindowClasses(instance) ? createMainWindow(instance) : nullptr;
    if (window == nullptr) std::fputs("qvtplot: the main window could not be created\n", stderr);
    return window;
}
