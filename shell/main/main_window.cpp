// Main window: creation with its file dialogs, menu bar and setting controls, the resize
// layout, the arrow keys, and the end of the program when it is destroyed, after the save
// question. Its caption, which Reset Default restores, is one of the settings' texts.
#include "shell/main/main_window.h"

#include "document/command_ids.h"
#include "document/file_commands.h"
#include "document/graph_settings.h"
#include "shell/class_names.h"
#include "shell/main/main_commands.h"
#include "shell/main/main_layout.h"
#include "shell/main/main_menu.h"
#include "shell/main/program_keys.h"
#include "shell/shell_texts.h"

namespace {

HINSTANCE instanceHandle = nullptr;
HWND mainWindow = nullptr;

LRESULT onCreate(HWND window) {
    mainWindow = window;
    prepareFileDialogs(window);
    SetMenu(window, buildMainMenu());
    setProgramKeys(window);
    RECT client = {};
    GetClientRect(window, &client);
    createSettingControls(window, instanceHandle, client.right, client.bottom);
    layoutMovingControls(client.right, client.bottom);
    // What is typed into the fields while the graph draws a long curve is kept (a command
    // given meanwhile waits for it).
    AllowInputWhilePumping(window, TRUE);
    return 0;
}

// Only keys that reach the main window itself come here, that is while no control has the
// focus; inside an edit control the arrows move the caret instead.
void onKeyDown(HWND window, WPARAM key) {
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        SendMessageA(window, WM_COMMAND, ID_ANGLE, 0);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        SendMessageA(window, WM_COMMAND, ID_PLOT, 0);
        break;
    default:
        break;
    }
}

}  // namespace

HWND createMainWindow(HINSTANCE instance) {
    instanceHandle = instance;
    return CreateWindowExA(0, mainWindowClass, mainWindowCaption, WS_OVERLAPPEDWINDOW, 20, 20, 400, 440,
                           nullptr, nullptr, instance, nullptr);
}

HWND mainWindowHandle() {
    return mainWindow;
}

HINSTANCE programInstance() {
    return instanceHandle;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return onCreate(window);
    case WM_SIZE:
        layoutMovingControls(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_KEYDOWN:
        onKeyDown(window, wParam);
        return 0;
    case WM_COMMAND:
        mainWindowCommand(window, wParam);
        return 0;
    case WM_INITMENUPOPUP:
        // The Graph Type menu shows the present type with a check mark.
        CheckMenuRadioItem(reinterpret_cast<HMENU>(wParam), ID_GRAPH_LINEAR, ID_GRAPH_LOG_X,
                           static_cast<UINT>(graphTypeCommand(graphType)), MF_BYCOMMAND);
        return 0;
    case WM_DESTROY:
        // The graph and help windows, owned by this one, are gone already; the controls are
        // still there, so Yes can save what they hold. The program ends whatever the answer.
        askToSaveAtExit();
        AllowInputWhilePumping(window, FALSE);
        if (mainWindow == window) {
            mainWindow = nullptr;
        }
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
