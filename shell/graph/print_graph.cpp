// The graph is drawn once over the whole printable area of one page, with the pen widths of
// printing. The dialog offers printer, orientation and copies; no page range or selection.
#include "shell/graph/print_graph.h"

#include "platform/win32.h"
#include "plot/draw_graph.h"
#include "shell/graph/graph_analysis_marks.h"
#include "shell/graph/view_choice.h"
#include "shell/graph/graph_window.h"
#include "shell/graph/watched_drawing.h"
#include "shell/main/main_window.h"
#include "shell/print_setup.h"

void printGraph() {
    HDC printer = choosePrinter(mainWindowHandle(),
                                PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE);
    if (printer == nullptr) return;  // cancelled: nothing is printed

    if (startPrintDocument(printer)) {
        StartPage(printer);
        const WORD width = static_cast<WORD>(GetDeviceCaps(printer, HORZRES));
        const WORD height = static_cast<WORD>(GetDeviceCaps(printer, VERTRES));
        // An evaluation error stops the drawing after its message; the page still ends normally.
        // A long drawing shows its progress over the graph window, where Escape stops it: the
        // job is then cancelled, and no part of the page is printed.
        HWND progressWindow = graphWindowHandle();
        const ViewOptions view = progressWindow != nullptr ? graphDrawingView(progressWindow) : currentViewOptions();
        int result = progressWindow != nullptr
                         ? drawGraphWatched(progressWindow, printer, width, height, true, view, nullptr)
                         : drawGraph(printer, width, height, true, view, nullptr);
        if (result == drawingStopped) {
            AbortDoc(printer);
        } else {
            EndPage(printer);
            EndDoc(printer);
        }
        if (progressWindow != nullptr && closeAskedWhileDrawing(progressWindow) && IsWindow(progressWindow))
            DestroyWindow(progressWindow);
    }
    DeleteDC(printer);
}
