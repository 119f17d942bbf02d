#include "shell/entry.h"

#include "document/file_commands.h"
#include "shell/graph/view_choice.h"
#include "shell/main/main_window.h"
#include "shell/window_classes.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
    if (!registerWindowClasses(instance)) {
        return 1;
    }
    loadViewOptions();
    HWND mainWindow = createMainWindow(instance);
    if (mainWindow == nullptr) {
        return 1;
    }
    ShowWindow(mainWindow, showCommand);
    UpdateWindow(mainWindow);
    // Opened over the shown window, so its messages, if any, have the window behind them.
    openGraphFileAtStart(commandLine);

    MSG message = {};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
