// The graph window: it keeps no picture and has the plot driver draw the whole graph from the
// current settings at every paint. At most one exists at a time.
#pragma once

#include "platform/win32.h"

// Destroys the open graph window, if any (which enables Plot), and creates a new one.
void createGraphWindow();

// The open graph window, or nullptr.
HWND graphWindowHandle();

LRESULT CALLBACK GraphWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
