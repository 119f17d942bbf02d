// Print jobs on printer DCs: StartDocA begins painting on the QPrinter, StartPage/EndPage step
// through the sheets, EndDoc sends the job (or writes the PDF), DeleteDC frees DC and printer.
#include <map>

#include "platform/qt/gdi/device_context.h"
#include "platform/qt/dialogs/print_job.h"
#include "platform/testing_gdi.h"
#include "platform/qt/text_encoding.h"

namespace qtplatform {
namespace {
std::map<HDC, std::unique_ptr<PrintJob>>& jobs() {
    static std::map<HDC, std::unique_ptr<PrintJob>> table;
    return table;
}
}  // namespace

HDC makePrinterDeviceContext(std::unique_ptr<QPrinter> printer) {
    HDC dc = createDeferredDeviceContext(printer.get());
    if (!dc) return nullptr;
    auto job = std::make_unique<PrintJob>();
    job->printer = std::move(printer);
    dc->owner = job.get();
    jobs()[dc] = std::move(job);
    return dc;
}

PrintJob* printJobOf(HDC dc) {
    auto found = jobs().find(dc);
    return found == jobs().end() ? nullptr : found->second.get();
}
}  // namespace qtplatform

using namespace qtplatform;

int WINAPI StartDocA(HDC dc, const DOCINFOA* document) {
    PrintJob* job = printJobOf(dc);
    if (!job || job->started) return SP_ERROR;
    const char* name = document && document->lpszDocName ? document->lpszDocName : "";
    job->printer->setDocName(fromProgramText(name));
    job->printer->setCreator(QStringLiteral("Quorvantigraph"));
    if (document && document->lpszOutput && document->lpszOutput[0]) {
        job->printer->setOutputFormat(QPrinter::PdfFormat);
        job->printer->setOutputFileName(fromProgramText(document->lpszOutput));
    }
    if (!beginPainting(dc)) return SP_ERROR;
    job->started = true;
    job->recordIndex = recordPrintJobStart(name, job->printer->outputFileName());
    return 1;
}

int WINAPI StartPage(HDC dc) {
    PrintJob* job = printJobOf(dc);
    if (!job || !job->started || !startPage(dc)) return SP_ERROR;
    ++job->pages;
    recordPrintJobPages(job->recordIndex, job->pages, false);
    return 1;
}

int WINAPI EndPage(HDC dc) {
    PrintJob* job = printJobOf(dc);
    if (!job || !job->started || !endPage(dc)) return SP_ERROR;
    return 1;
}

int WINAPI EndDoc(HDC dc) {
    PrintJob* job = printJobOf(dc);
    if (!job || !job->started) return SP_ERROR;
    endPainting(dc);
    job->started = false;
    recordPrintJobPages(job->recordIndex, job->pages, true);
    return 1;
}

BOOL WINAPI DeleteDC(HDC dc) {
    if (!dc) return FALSE;
    if (dc->recorder) {
        testing_hooks::deleteRecorderDC(dc);
        return TRUE;
    }
    auto found = jobs().find(dc);
    if (found == jobs().end()) {
        releaseDeviceContext(dc);
        return TRUE;
    }
    std::unique_ptr<PrintJob> job = std::move(found->second);
    jobs().erase(found);
    releaseDeviceContext(dc);  // ends painting first, so a job never ended is still sent
    return TRUE;
}
