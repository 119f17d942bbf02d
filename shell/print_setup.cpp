#include "shell/print_setup.h"

#include "shell/shell_texts.h"

HDC choosePrinter(HWND owner, DWORD flags) {
    PRINTDLGA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.Flags = PD_RETURNDC | flags;
    dialog.nFromPage = 0xFFFF;
    dialog.nToPage = 0xFFFF;
    dialog.nMinPage = 1;
    dialog.nMaxPage = 0xFFFF;
    dialog.nCopies = 1;
    if (!PrintDlgA(&dialog)) return nullptr;
    return dialog.hDC;
}

bool startPrintDocument(HDC printer) {
    DOCINFOA document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = printJobName;
    document.lpszOutput = nullptr;
    return StartDocA(printer, &document) > 0;
}
