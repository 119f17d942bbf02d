// The graph window's Analysis submenu: Points of Interest... (also Ctrl+I), Table of Values...
// (also Ctrl+T), the toggles of what the analysis draws on the graph: Derivative Curves,
// Integral Curves, Tangent at Pointer and Area Under Curve (a Ctrl+drag on the selected curve);
// and Fit Comparison to Data...
#pragma once

#include "platform/win32.h"

HMENU graphAnalysisMenu();

// Sets the toggles' check marks as they stand, before the menu opens.
void markGraphAnalysisMenu();

// Carries out an Analysis command; false for an ID that is not one.
bool graphAnalysisCommand(HWND window, int id);
