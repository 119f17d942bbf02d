#include "shell/help/print_help_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "document/time_stamp.h"
#include "shell/help/help_page_layout.h"
#include "shell/print_setup.h"
#include "shell/shell_texts.h"

namespace {

void printHeader(HDC printer, const HelpPageLayout& layout, int page) {
    char stamp[64];
    makeTimeStamp(stamp, sizeof stamp);  // taken anew for every page
    char header[128];
    const int length = std::snprintf(header, sizeof header, helpPageHeaderFormat, stamp, page);
    TextOutA(printer, layout.left, layout.top, header, std::clamp(length, 0, static_cast<int>(sizeof header) - 1));
}

void printPages(HDC printer, const char* const* lines, int lineCount) {
    TEXTMETRICA metrics = {};
    GetTextMetricsA(printer, &metrics);
    const HelpPageLayout layout =
        helpPageLayout(GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES),
                       metrics.tmHeight + metrics.tmExternalLeading, metrics.tmAveCharWidth);
    const int tabStop = layout.tabDistance;
    int next = 0;
    for (int page = 1; next < lineCount; ++page) {
        StartPage(printer);
        printHeader(printer, layout, page);
        for (int k = 0; k < layout.linesPerPage - 1 && next < lineCount; ++k, ++next) {
            const char* text = lines[next];
            TabbedTextOutA(printer, layout.left, layout.top + (k + 1) * layout.lineHeight, text,
                           static_cast<int>(std::strlen(text)), 1, &tabStop, layout.left);
        }
        EndPage(printer);
    }
}

}  // namespace

void printHelpText(const char* const* lines, HWND owner, int lineCount) {
    // Whatever the user picks for pages or selection, the whole text is printed.
    HDC printer = choosePrinter(owner, PD_USEDEVMODECOPIESANDCOLLATE);
    if (printer == nullptr) return;
    if (startPrintDocument(printer)) {
        printPages(printer, lines, lineCount);
        EndDoc(printer);
    }
    DeleteDC(printer);
}
