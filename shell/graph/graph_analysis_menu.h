// The graph window's Analysis submenu: Points of Interest... (also Ctrl+I), Table of Values...
// (also Ctrl+T), the toggles of what the analysis draws on the graph: Derivative Curves,
// Integral Curves, Tangent at Pointer and Area Under Curve (a Ctrl+drag on the selected curve);
// and Fit Comparison to Data...
#pragma once

#include "platform/win32.h"

// The submenu, made once for the context menu; it lives as long as the program.
HMENU graphAnalysisMenu();
// A new copy of it, for a graph window's menu bar, which destroys it with the window.
HMENU buildGraphAnalysisMenu();

// Sets the toggles' check marks (in this menu or its submenus) as they stand, before the menu
// opens.
void markGraphAnalysisMenu(HMENU menu = graphAnalysisMenu());

// Carries out an Analysis command; false for an ID that is not one.
bool graphAnalysisCommand(HWND window, int id);
