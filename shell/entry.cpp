#include "shell/entry.h"

#include "shell/main_window.h"
#include "shell/window_classes.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    if (!registerWindowClasses(instance)) {
        return 1;
    }
    HWND mainWindow = createMainWindow(instance);
    if (mainWindow == nullptr) {
        return 1;
    }
    ShowWindow(mainWindow, showCommand);
    UpdateWindow(mainWindow);

    MSG message = {};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
