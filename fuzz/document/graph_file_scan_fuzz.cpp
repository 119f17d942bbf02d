// Feeds arbitrary bytes to the graph file scanner as the reader does: 23 values, the 17th and
// 18th multi-line. The text lies in a buffer of exactly its own size, so ASan sees any read past
// its end. What must hold: every value lies inside the text, before its first zero byte; each
// search starts at or after the end of the previous value and never past the text; and once a
// value is missing, every later one is missing too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "document/graph_file_scanner.h"

namespace {

[[noreturn]] void fail(const char* what, int index) {
    std::fprintf(stderr, "graph_file_scan_fuzz: value %d: %s\n", index + 1, what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto bytes = std::make_unique<char[]>(size);
    std::memcpy(bytes.get(), data, size);
    const void* zero = std::memchr(bytes.get(), '\0', size);
    const std::size_t textEnd = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes.get()) : size;

    FileScanner scanner = scanFileText(bytes.get(), size);
    if (scanner.length != textEnd) fail("the text does not end at its first zero byte", 0);
    bool missing = false;
    for (int index = 0; index < 23; ++index) {
        const std::size_t searchFrom = scanner.next;
        std::string_view value;
        bool found = nextFileValue(scanner, index == 16 || index == 17, value);
        if (found && missing) fail("found after a missing value", index);
        missing = missing || !found;
        if (value.size() > 0) {
            if (value.data() < bytes.get() + searchFrom || value.data() + value.size() > bytes.get() + textEnd)
                fail("outside the text", index);
        }
        if (scanner.next < searchFrom || scanner.next > textEnd) fail("the search went back or past the end", index);
        if (found && value.data() + value.size() > bytes.get() + scanner.next) fail("the next search starts inside the value", index);
    }
    return 0;
}
