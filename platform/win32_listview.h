// The list-view control in report view ("SysListView32"): a table of text cells under a row
// of column headers. A click on a column header is reported to the parent as WM_NOTIFY with
// LVN_COLUMNCLICK; the control never sorts by itself, the program sorts its rows and shows
// the order with a column's sort arrow. A key pressed in it is reported as LVN_KEYDOWN (the
// control copies nothing by itself: Ctrl+C is the program's). Only what the program uses is
// declared.
#pragma once

#include "platform/win32_types.h"
#include "platform/win32_user.h"

#define WC_LISTVIEWA "SysListView32"

#define WM_SETREDRAW 0x000B  // wParam FALSE: the control stops repainting while it is filled
#define WM_NOTIFY 0x004E     // lParam: an NMHDR (for LVN_COLUMNCLICK, the NMLISTVIEW it starts)

struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;     // -1 for a header click
    int iSubItem;  // the column
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};

#define LVS_REPORT 0x0001
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_NOSORTHEADER 0x8000  // the headers are no buttons: a click on them does nothing

#define LVM_FIRST 0x1000
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_INSERTITEMA (LVM_FIRST + 7)      // lParam: LVITEMA (iItem, pszText); returns the row
// wParam: the row to look after (-1: from the top); lParam: LVNI_SELECTED. Returns the next
// selected row, or -1.
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVNI_SELECTED 0x0002
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_SETCOLUMNA (LVM_FIRST + 26)      // wParam: column; lParam: LVCOLUMNA
#define LVM_INSERTCOLUMNA (LVM_FIRST + 27)   // wParam: column; lParam: LVCOLUMNA
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)  // wParam: column; lParam: pixels or LVSCW_...
#define LVM_GETITEMTEXTA (LVM_FIRST + 45)    // wParam: row; lParam: LVITEMA (iSubItem, buffer)
#define LVM_SETITEMTEXTA (LVM_FIRST + 46)    // wParam: row; lParam: LVITEMA (iSubItem, pszText)

#define LVN_FIRST (0U - 100U)
#define LVN_COLUMNCLICK (LVN_FIRST - 8)
#define LVN_KEYDOWN (LVN_FIRST - 55)  // lParam: NMLVKEYDOWN; GetKeyState tells the keys held with it

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

struct LVCOLUMNA {
    UINT mask;
    int fmt;
    int cx;
    LPSTR pszText;
    int cchTextMax;
    int iSubItem;
};
#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
// In a column's fmt: the header shows the sort arrow, rows ascending (up) or descending (down).
#define HDF_SORTDOWN 0x0200
#define HDF_SORTUP 0x0400

struct LVITEMA {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
#define LVIF_TEXT 0x0001

#define LVSCW_AUTOSIZE (-1)             // as wide as the widest cell
#define LVSCW_AUTOSIZE_USEHEADER (-2)   // as wide as the widest cell or the header's text
