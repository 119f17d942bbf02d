// The graph window's picture as a file (PNG, SVG or PDF) and on the clipboard.
#pragma once

#include "platform/win32.h"

// Asks for a file name in the save dialog (PNG, SVG and PDF) and writes the graph as it stands
// at the window's size: PNG the window's own pixels, SVG and PDF drawn afresh as vectors. A
// write that fails names the file in a message box; a cancelled dialog writes nothing.
void saveGraphImageAs(HWND graphWindow);

// Puts the window's picture on the clipboard as an image.
void copyGraphImage(HWND graphWindow);
