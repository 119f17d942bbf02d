// The main window's commands: menu items, buttons and keys arrive here by command ID, and the
// edit controls' change notifications.
#pragma once

#include "platform/win32.h"

// A WM_COMMAND of the main window: notification code 0 runs the command with the ID in the low
// word, EN_CHANGE is a settings change, and code 1 brings the keys of the whole program
// (program_keys.h); every other code is ignored.
void mainWindowCommand(HWND mainWindow, WPARAM wParam);

// Enables the Plot button, if the main window still has it.
void enablePlotButton();
