// The print dialog and the print document shared by graph and help-text printing.
#pragma once

#include "platform/win32.h"

// Shows the print dialog owned by owner, with flags besides PD_RETURNDC and one copy over the
// page range 65535..65535; the printer's device context, or nullptr when the user cancelled.
HDC choosePrinter(HWND owner, DWORD flags);

// Starts the print document "Bitmap Printing Test" on printer; false if it could not start.
bool startPrintDocument(HDC printer);
