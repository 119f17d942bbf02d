// The four window classes of the program.
#pragma once

#include "platform/win32.h"

// Registers WinProg, PlotWin, insWin and funcWin, in that order, with the application icon.
// Returns false if one of them could not be registered.
bool registerWindowClasses(HINSTANCE instance);
