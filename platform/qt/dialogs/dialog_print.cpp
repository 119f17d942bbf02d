// PrintDlgA as Qt's print dialog (a CUPS printer, or print to a PDF file), with a scripted
// answer for tests that prints into a PDF file.
#include <QAbstractPrintDialog>
#include <QApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <deque>

#include "platform/qt/dialogs/print_job.h"
#include "platform/qt/windows/window_handles.h"
#include "platform/testing_dialogs.h"
#include "platform/qt/text_encoding.h"

namespace {
// While set, PrintDlgA shows no dialog and takes its answers from the queue below.
bool hookEnabled = false;
// Used front to back, one for each call; with none left the call returns FALSE, like a cancel.
std::deque<testing_hooks::PrintDialogAnswer> scripted;
std::vector<testing_hooks::RecordedPrintDialog> recordedDialogs;
// Entries are only appended or cleared together, so an index into this list holds until the next
// clear.
std::vector<testing_hooks::RecordedPrintJob> recordedJobs;

// Builds the printer from the answer alone; a dpi of 0 or less becomes 300.
std::unique_ptr<QPrinter> scriptedPrinter(const testing_hooks::PrintDialogAnswer& answer) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(qtplatform::fromProgramText(answer.pdfPath.c_str()));
    printer->setResolution(answer.dpi > 0 ? answer.dpi : 300);
    printer->setPageLayout(qtplatform::printPageLayout(
        answer.paper == testing_hooks::PaperSize::A4 ? QPageSize::A4 : QPageSize::Letter, answer.landscape));
    return printer;
}

// The user's choice in Qt's print dialog; nullptr when cancelled.
std::unique_ptr<QPrinter> askUser(const PRINTDLGA& request) {
    if (!QApplication::instance()) return nullptr;
    // The dialog works on this printer through a plain pointer and puts the user's choices into
    // it, so the printer is made first and handed on only when accepted.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), qtplatform::widgetOf(request.hwndOwner));
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintCollateCopies |
                                                       QAbstractPrintDialog::PrintShowPageSize;
    // The PD_ flags forbid a choice while Qt's options allow it, so each test is negated.
    if (!(request.Flags & PD_NOPAGENUMS)) options |= QAbstractPrintDialog::PrintPageRange;
    if (!(request.Flags & PD_NOSELECTION)) options |= QAbstractPrintDialog::PrintSelection;
    if (!(request.Flags & (PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE))) options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    // Limits are set only when they are in order: 1 to 1 counts, 5 to 1 is left out.
    if (!(request.Flags & PD_NOPAGENUMS) && request.nMinPage <= request.nMaxPage)
        dialog.setMinMax(request.nMinPage, request.nMaxPage);
    int result;
    {
        qtplatform::ModalLoopScope modal;
        result = dialog.exec();
    }
    return result == QDialog::Accepted ? std::move(printer) : nullptr;
}
}  // namespace

namespace qtplatform {
// Adds an unfinished entry with 0 pages. StartDocA keeps the index returned and passes it back
// with each page count.
int recordPrintJobStart(const char* documentName, const QString& outputPath) {
    recordedJobs.push_back({documentName ? documentName : "", qtplatform::toProgramText(outputPath).toStdString(), 0, false});
    return static_cast<int>(recordedJobs.size()) - 1;
}

void recordPrintJobPages(int index, int pages, bool finished) {
    // A job that has not started holds -1, and clearing the record can leave a running job's index
    // past the end: index 0 with an empty list is ignored here.
    if (index < 0 || index >= static_cast<int>(recordedJobs.size())) return;
    recordedJobs[index].pages = pages;
    recordedJobs[index].finished = finished;
}
}  // namespace qtplatform

namespace testing_hooks {
void enablePrintDialogHook(bool on) { hookEnabled = on; }
void scriptPrintDialog(const std::vector<PrintDialogAnswer>& answers) {
    scripted.assign(answers.begin(), answers.end());
}
const std::vector<RecordedPrintDialog>& recordedPrintDialogs() { return recordedDialogs; }
const std::vector<RecordedPrintJob>& recordedPrintJobs() { return recordedJobs; }
// Scripted answers not yet used stay in the queue.
void clearRecordedPrintDialogs() {
    recordedDialogs.clear();
    recordedJobs.clear();
}
}  // namespace testing_hooks

BOOL WINAPI PrintDlgA(LPPRINTDLGA dialog) {
    if (!dialog) return FALSE;
    // Cleared before anything can fail, so a caller that gets FALSE finds no DC.
    dialog->hDC = nullptr;
    std::unique_ptr<QPrinter> printer;
    if (hookEnabled) {
        // Recorded before an answer is looked for, so cancelled calls count too, and nCopies is
        // still the caller's value.
        recordedDialogs.push_back({dialog->hwndOwner, dialog->Flags, dialog->nFromPage, dialog->nToPage,
                                   dialog->nMinPage, dialog->nMaxPage, dialog->nCopies});
        if (scripted.empty()) return FALSE;
        testing_hooks::PrintDialogAnswer answer = scripted.front();
        scripted.pop_front();
        if (answer.cancel) return FALSE;
        printer = scriptedPrinter(answer);
    } else {
        printer = askUser(*dialog);
        if (!printer) return FALSE;
    }
    dialog->nCopies = 1;  // the printer makes the copies
    // The DC's job takes over the printer; without this flag the printer is destroyed on return.
    if (dialog->Flags & PD_RETURNDC) {
        dialog->hDC = qtplatform::makePrinterDeviceContext(std::move(printer));
        if (!dialog->hDC) return FALSE;
    }
    return TRUE;
}
