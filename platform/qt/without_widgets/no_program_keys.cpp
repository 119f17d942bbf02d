// Without widgets no key is ever pressed: a program-wide key has nothing to listen to.
#include "platform/win32.h"

BOOL WINAPI SetProgramKey(LPCSTR, HWND, int) { return FALSE; }
BOOL WINAPI SetWindowKey(HWND, LPCSTR, int) { return FALSE; }
