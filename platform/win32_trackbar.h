// The trackbar control ("msctls_trackbar32"): a horizontal slider over a range of whole
// positions. The user moves it by dragging its thumb, with the wheel over it, and with the arrow,
// Page, Home and End keys while it has the focus; every move the user makes is reported to the
// parent as WM_HSCROLL (LOWORD(wParam) the TB_ request, HIWORD(wParam) the position cut to 16
// bits, lParam the control's handle). A position set by the program is not reported. Only what
// the program uses is declared.
#pragma once

#include "platform/win32_types.h"
#include "platform/win32_user.h"

#define TRACKBAR_CLASSA "msctls_trackbar32"

#define TBS_HORZ 0x0000
#define TBS_NOTICKS 0x0010

#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_SETPOS (WM_USER + 5)       // wParam: redraw; lParam: the position, kept in the range
#define TBM_SETRANGEMIN (WM_USER + 7)  // wParam: redraw; lParam: the least position
#define TBM_SETRANGEMAX (WM_USER + 8)  // wParam: redraw; lParam: the greatest position
#define TBM_SETPAGESIZE (WM_USER + 21) // lParam: the positions a Page key moves

#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8
