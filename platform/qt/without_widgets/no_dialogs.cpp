// The dialogs and print jobs of a program built without Qt's widgets (QVT_WITH_WIDGETS=0, as
// qvtplot is): nothing can be shown, so every dialog ends as cancelled, and with no print
// dialog there is no printer DC for a print job to run on.
#include "platform/qt/gdi/device_context.h"
#include "platform/win32.h"

BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA) { return FALSE; }
BOOL WINAPI GetSaveFileNameA(LPOPENFILENAMEA) { return FALSE; }
BOOL WINAPI PrintDlgA(LPPRINTDLGA) { return FALSE; }

int WINAPI StartDocA(HDC, const DOCINFOA*) { return SP_ERROR; }
int WINAPI StartPage(HDC) { return SP_ERROR; }
int WINAPI EndPage(HDC) { return SP_ERROR; }
int WINAPI EndDoc(HDC) { return SP_ERROR; }
int WINAPI AbortDoc(HDC) { return SP_ERROR; }

bool qtplatform::releasePrinterDeviceContext(HDC) { return false; }
