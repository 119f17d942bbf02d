// The graph window's Analysis submenu: Points of Interest... (also Ctrl+I), Table of Values...
// (also Ctrl+T).
#pragma once

#include "platform/win32.h"

HMENU graphAnalysisMenu();

// Carries out an Analysis command; false for an ID that is not one.
bool graphAnalysisCommand(HWND window, int id);
