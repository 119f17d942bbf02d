// Print jobs on printer DCs: StartDocA begins painting on the QPrinter, StartPage/EndPage step
// through the sheets, EndDoc sends the job (or writes the PDF), DeleteDC frees DC and printer
// (releasePrinterDeviceContext).
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cstdlib>
#include <map>
#include <set>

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

namespace {
// The descriptors open in the process, by number.
std::set<int> openDescriptors() {
    std::set<int> open;
    if (DIR* folder = opendir("/proc/self/fd")) {
        while (const dirent* entry = readdir(folder)) {
            if (entry->d_name[0] != '.') open.insert(std::atoi(entry->d_name));
        }
        closedir(folder);
    }
    return open;
}

// The regular file a descriptor opened since `before` names: where the job is spooled.
std::string newRegularFile(const std::set<int>& before) {
    for (int fd : openDescriptors()) {
        if (before.count(fd) != 0) continue;
        struct stat status {};
        if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) continue;
        char path[4096];
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
        if (length > 0) return std::string(path, static_cast<size_t>(length));
    }
    return {};
}
}  // namespace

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
    // A job for a printer is spooled into a file of Qt's until it ends; AbortDoc needs its name.
    const bool toPrinter = job->printer->outputFormat() == QPrinter::NativeFormat;
    const std::set<int> before = toPrinter ? openDescriptors() : std::set<int>{};
    if (!beginPainting(dc)) return SP_ERROR;
    if (toPrinter) job->spoolFile = newRegularFile(before);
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

int WINAPI AbortDoc(HDC dc) {
    PrintJob* job = printJobOf(dc);
    if (!job || !job->started) return SP_ERROR;
    const bool toFile = job->printer->outputFormat() == QPrinter::PdfFormat;
    const QString outputFile = job->printer->outputFileName();
    // Qt cannot take back a page once painting ends: the spooled job loses its file first, so
    // nothing reaches the printer, and a PDF that was being written goes with its half page.
    if (!toFile && !job->spoolFile.empty()) ::unlink(job->spoolFile.c_str());
    endPainting(dc);
    if (toFile && !outputFile.isEmpty()) QFile::remove(outputFile);
    job->started = false;
    job->spoolFile.clear();
    recordPrintJobPages(job->recordIndex, job->pages, false);
    return 1;
}

bool qtplatform::releasePrinterDeviceContext(HDC dc) {
    auto found = jobs().find(dc);
    if (found == jobs().end()) return false;
    std::unique_ptr<PrintJob> job = std::move(found->second);
    jobs().erase(found);
    releaseDeviceContext(dc);  // ends painting first, so a job never ended is still sent
    return true;
}
