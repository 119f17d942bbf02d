// The View submenu of the graph window's context menu: Curve Colours, Smooth Lines, Line
// Width 1, 2 or 3, Light Grid, with the marks of the options in use.
#pragma once

#include "platform/win32.h"

// The submenu, made once; it lives as long as the program.
HMENU graphViewMenu();
// Puts its check marks where the current options are, before the menu shows.
void markGraphViewMenu();
// Changes the option of a View command, keeps it in the preferences file and repaints the
// graph window; false for an ID that is no View command.
bool graphViewCommand(HWND window, int id);
