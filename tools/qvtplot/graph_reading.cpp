#include "tools/qvtplot/graph_reading.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "document/graph_file.h"
#include "tools/qvtplot/message_lines.h"

namespace {

constexpr const char* standardInputName = "standard input";

// The graph file's text from standard input, read as File, Open reads a file's text, named
// "standard input" in messages. Reading stops one byte past the size limit, so an endless
// input is refused as too large instead of filling the memory.
bool readGraphFromStandardInput(HWND mainWindow) {
    std::string text;
    char buffer[65536];
    std::size_t n;
    while (text.size() <= graphFileSizeLimit && (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        text.append(buffer, n);
    }
    if (std::ferror(stdin)) {
        std::fprintf(stderr, "qvtplot: cannot read standard input: %s\n", std::strerror(errno != 0 ? errno : EIO));
        return false;
    }
    return readGraphText(mainWindow, standardInputName, text) == GraphFileOutcome::Read;
}

// Why a graph file could not be opened, as the platform's last error tells it.
const char* openFailureReason(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "no such file";
    case ERROR_ACCESS_DENIED: return "no right to read it";
    case ERROR_SHARING_VIOLATION: return "another program holds it open";
    default: return "it cannot be opened";
    }
}

}  // namespace

bool readGraph(HWND mainWindow, const std::string& name) {
    if (name == "-") return readGraphFromStandardInput(mainWindow);
    holdMessageBoxes();
    const GraphFileOutcome outcome = readGraphFile(mainWindow, name.c_str());
    const DWORD openError = GetLastError();
    releaseMessageBoxes(outcome != GraphFileOutcome::CannotOpen);
    if (outcome == GraphFileOutcome::CannotOpen)
        std::fprintf(stderr, "qvtplot: cannot read '%s': %s\n", name.c_str(), openFailureReason(openError));
    return outcome == GraphFileOutcome::Read;
}

HINSTANCE startPlatform() {
    static char programName[] = "qvtplot";
    static char* arguments[] = {programName, nullptr};
    HINSTANCE instance = initPlatformWithoutDisplay(1, arguments);
    // Qt takes the C library's whole locale from the environment as it starts. qvtplot's
    // options read numbers with the decimal point, and its messages (--timings, the time
    // limit, whatever a command prints with printf) write them so too; the reasons from the
    // system keep the user's language.
    std::setlocale(LC_NUMERIC, "C");
    return instance;
}
