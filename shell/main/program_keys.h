// Keys that work in every window of the program, wherever the focus is.
#pragma once

#include "platform/win32.h"

// Gives the keys to the main window, which passes each one's command on to the window it is for.
void setProgramKeys(HWND mainWindow);
