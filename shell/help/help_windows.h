// The Instructions and Functions windows: scrolling views of the fixed help texts with a print
// button. Each command opens a new window; all windows of one text share one view.
#pragma once

#include "platform/win32.h"
#include "shell/help/help_text_view.h"

HWND openInstructionsWindow();
HWND openFunctionsWindow();

// The shared views, kept for the life of the process.
HelpTextView& instructionsView();
HelpTextView& functionsView();

LRESULT CALLBACK InstructionsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK FunctionsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
