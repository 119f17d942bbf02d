#include "tools/qvtplot/render_output.h"

#include <cstdio>
#include <string>

#include "platform/export_dc.h"
#include "platform/recorder_dc.h"
#include "platform/win32_file.h"
#include "tools/qvtplot/standard_output.h"

namespace {

constexpr int screenDpi = 96;

void freeDevice(RenderTarget& target) {
    if (target.dc == nullptr) return;
    if (target.output == RenderOutput::Calls) recorder_dc::deleteRecorderDC(target.dc);
    else DeleteDC(target.dc);
    target.dc = nullptr;
}

// The recorder's log, one call a line, written in one piece; false (said on standard error)
// when standard output did not take it.
bool printCalls(HDC recorder) {
    std::string log;
    for (const std::string& call : recorder_dc::recordedGdiLines(recorder)) {
        log += call;
        log += '\n';
    }
    writeStandardOutput(log);
    return finishStandardOutput();
}

// The picture's bytes on standard output, flushed at once: the file is whole when render ends.
BOOL toStandardOutput(const void* bytes, size_t size, void*) {
    return writeStandardOutput(bytes, size) && finishStandardOutput() ? TRUE : FALSE;
}

// Why an output file could not be written, as the platform's last error tells it.
const char* writeFailureReason(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "no such folder";
    case ERROR_ACCESS_DENIED: return "no right to write there, or it is not a plain file";
    case ERROR_WRITE_PROTECT: return "the file system is read-only";
    case ERROR_DISK_FULL: return "no space left on the disk";
    case ERROR_FILENAME_EXCED_RANGE: return "the name is too long";
    case ERROR_SHARING_VIOLATION: return "another program holds it open";
    default: return "it cannot be written";
    }
}

}  // namespace

void prepareRenderTarget(const CommandLine& line) {
    if (line.output == RenderOutput::Png) PrepareExportDC(EXPORT_PNG, line.width, line.height);
}

bool openRenderTarget(const CommandLine& line, const std::string& outputFile, RenderTarget& target) {
    target = RenderTarget{};
    target.output = line.output;
    target.outputFile = outputFile;
    target.toStandardOutput = outputFile == "-";
    // The path of a picture for standard output is never used: its bytes are handed over.
    const char* path = target.toStandardOutput ? "" : outputFile.c_str();
    switch (line.output) {
    case RenderOutput::Calls:
        target.dc = recorder_dc::createRecorderDC({line.width, line.height, screenDpi});
        target.width = line.width;
        target.height = line.height;
        break;
    case RenderOutput::Png:
    case RenderOutput::Svg:
        target.dc = CreateExportDCA(line.output == RenderOutput::Png ? EXPORT_PNG : EXPORT_SVG,
                                    path, line.width, line.height);
        target.width = line.width;
        target.height = line.height;
        break;
    case RenderOutput::Pdf:
        // The printable area of the page, as the print command takes it from a printer.
        target.dc = CreatePrinterPageExportDCA(path);
        if (target.dc != nullptr) {
            target.width = GetDeviceCaps(target.dc, HORZRES);
            target.height = GetDeviceCaps(target.dc, VERTRES);
        }
        target.printing = true;
        break;
    }
    if (target.dc == nullptr) {
        std::fprintf(stderr, "qvtplot: no device to draw '%s' on\n", outputFile.c_str());
        return false;
    }
    return true;
}

bool finishRenderTarget(RenderTarget& target) {
    bool written = true;
    if (target.output == RenderOutput::Calls) {
        written = printCalls(target.dc);
    } else if (target.toStandardOutput) {
        // A failure is said by the standard output check.
        written = FinishExportDCToWriter(target.dc, toStandardOutput, nullptr) != FALSE;
    } else {
        SetLastError(ERROR_SUCCESS);
        if (!FinishExportDC(target.dc)) {
            std::fprintf(stderr, "qvtplot: cannot write '%s': %s\n", target.outputFile.c_str(),
                         writeFailureReason(GetLastError()));
            written = false;
        }
    }
    freeDevice(target);
    return written;
}

void discardRenderTarget(RenderTarget& target) { freeDevice(target); }
