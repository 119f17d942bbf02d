#include "tools/qvtplot/hidden_main_window.h"

#include "shell/main/main_window.h"
#include "shell/window_classes.h"

HWND createHiddenMainWindow(HINSTANCE instance) {
    if (!registerWindowClasses(instance)) return nullptr;
    return createMainWindow(instance);  // created without WS_VISIBLE, and never shown
}
