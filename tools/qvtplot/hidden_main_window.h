// The program's own main window, made but never shown: its controls hold the settings that a
// graph file is read into, and it answers the graph type commands the reader sends, exactly
// as in the running program.
#pragma once

#include "platform/win32.h"

// Registers the program's window classes and creates the main window without showing it;
// nullptr if that failed, after saying so on standard error.
HWND createHiddenMainWindow(HINSTANCE instance);
