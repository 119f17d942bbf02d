// The View submenu of the graph window's context menu and menu bar: Curve Colours, Smooth Lines, Line
// Width 1, 2 or 3, Light Grid, with the marks of the options in use.
#pragma once

#include "platform/win32.h"

// The submenu, made once for the context menu; it lives as long as the program.
HMENU graphViewMenu();
// A new copy of it, for a graph window's menu bar, which destroys it with the window.
HMENU buildGraphViewMenu();
// Puts its check marks (in this menu or its submenus) where the current options are, before the
// menu shows.
void markGraphViewMenu(HMENU menu = graphViewMenu());
// Changes the option of a View command, keeps it in the preferences file and repaints the
// graph window; false for an ID that is no View command.
bool graphViewCommand(HWND window, int id);
