// Printing a help text on as many pages as it needs, each with a header line.
#pragma once

#include "platform/win32.h"

// Shows the print dialog owned by owner and prints the first lineCount lines.
void printHelpText(const char* const* lines, HWND owner, int lineCount);
