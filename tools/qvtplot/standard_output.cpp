#include "tools/qvtplot/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

int firstError = 0;  // errno of the first failed write, 0 while none failed
bool reported = false;

void remember(int error) {
    if (firstError == 0) firstError = error != 0 ? error : EIO;
}

}  // namespace

bool writeStandardOutput(const void* bytes, std::size_t size) {
    if (size == 0) return true;
    errno = 0;
    if (std::fwrite(bytes, 1, size, stdout) == size) return true;
    remember(errno);
    return false;
}

bool finishStandardOutput() {
    errno = 0;
    if (std::fflush(stdout) != 0) remember(errno);
    // The error indicator also holds failures of writes made without writeStandardOutput.
    if (std::ferror(stdout)) remember(errno);
    if (firstError == 0) return true;
    if (!reported) {
        std::fprintf(stderr, "qvtplot: cannot write to standard output: %s\n", std::strerror(firstError));
        reported = true;
    }
    return false;
}
