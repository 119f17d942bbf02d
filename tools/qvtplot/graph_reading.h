// Starting the platform without a display and reading a graph file, for the commands that
// take graph files (render, analyze).
#pragma once

#include <string>

#include "platform/win32.h"

// Qt with no display, seeing only the program name (the command's arguments are not its
// options). Numbers are then printed with the decimal point whatever the locale.
HINSTANCE startPlatform();

// The graph file read as File, Open reads it. The window's message for a file that cannot be
// opened advises creating it with File > Save; here the file is named and said to be
// unreadable instead. Every other message of the reader is written as it stands. The name '-'
// reads the graph file's text from standard input.
bool readGraph(HWND mainWindow, const std::string& name);
