// The graph is drawn once over the whole printable area of one page, with the pen widths of
// printing. The dialog offers printer, orientation and copies; no page range or selection.
#include "shell/print_graph.h"

#include "platform/win32.h"
#include "plot/draw_graph.h"
#include "shell/main_window.h"
#include "shell/shell_texts.h"

void printGraph() {
    PRINTDLGA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = mainWindowHandle();
    dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    dialog.nFromPage = 0xFFFF;
    dialog.nToPage = 0xFFFF;
    dialog.nMinPage = 1;
    dialog.nMaxPage = 0xFFFF;
    dialog.nCopies = 1;
    if (!PrintDlgA(&dialog) || dialog.hDC == nullptr) {
        return;  // cancelled: nothing is printed
    }
    HDC printer = dialog.hDC;

    DOCINFOA document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = printJobName;
    document.lpszOutput = nullptr;
    if (StartDocA(printer, &document) > 0) {
        StartPage(printer);
        const WORD width = static_cast<WORD>(GetDeviceCaps(printer, HORZRES));
        const WORD height = static_cast<WORD>(GetDeviceCaps(printer, VERTRES));
        // An evaluation error stops the drawing after its message; the page still ends normally.
        drawGraph(printer, width, height, true);
        EndPage(printer);
        EndDoc(printer);
    }
    DeleteDC(printer);
}
