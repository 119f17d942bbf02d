// Printer device contexts (internal to platform/qt/): PrintDlgA makes one on a QPrinter it
// owns; StartDocA .. EndDoc print on it; DeleteDC frees both.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <memory>
#include <string>

#include "platform/qt/dialogs/print_page_layout.h"
#include "platform/win32.h"

namespace qtplatform {

struct PrintJob {
    std::unique_ptr<QPrinter> printer;
    int pages = 0;
    bool started = false;
    int recordIndex = -1;  // its entry in the test hook's record of print jobs
    std::string spoolFile;  // a job for a printer: the file Qt spools it into until EndDoc
};


// A deferred DC on the printer, which the job now owns.
HDC makePrinterDeviceContext(std::unique_ptr<QPrinter> printer);
// The job of a printer DC, or nullptr for any other DC.
PrintJob* printJobOf(HDC dc);

// The test hook's record of print jobs (dialog_print.cpp).
int recordPrintJobStart(const char* documentName, const QString& outputPath);
void recordPrintJobPages(int index, int pages, bool finished);

}  // namespace qtplatform
