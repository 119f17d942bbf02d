// The main input window: its creation, its window procedure and the handles the rest of the
// shell needs.
#pragma once

#include "platform/win32.h"

// Creates the main window (class registered, not yet shown) and keeps the instance handle.
HWND createMainWindow(HINSTANCE instance);

HWND mainWindowHandle();
HINSTANCE programInstance();

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
