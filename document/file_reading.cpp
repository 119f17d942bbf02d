#include "document/file_reading.h"

#include <algorithm>

#include "platform/win32.h"

namespace {

struct OpenFile {
    HANDLE handle;
    ~OpenFile() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};

}  // namespace

FileReadOutcome readWholeFile(const char* name, size_t limit, std::string& text) {
    text.clear();
    // Readers share the file; a save holds it alone for a moment, which the open waits out.
    OpenFile file{CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION ? FileReadOutcome::InUse : FileReadOutcome::CannotOpen;
    DWORD high = 0;
    DWORD low = GetFileSize(file.handle, &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) return FileReadOutcome::ReadFailed;
    unsigned long long size = (static_cast<unsigned long long>(high) << 32) | low;
    if (size > limit) return FileReadOutcome::TooLarge;
    // The size is a hint: a file that grows meanwhile, or one whose size the system does not
    // know, is read on in pieces, never past the limit.
    text.resize(static_cast<size_t>(size) + 1);
    size_t filled = 0;
    for (;;) {
        if (filled == text.size()) {
            if (filled > limit) return FileReadOutcome::TooLarge;
            text.resize(std::min(limit + 1, filled * 2 + 4096));
        }
        DWORD got = 0;
        DWORD room = static_cast<DWORD>(std::min<size_t>(text.size() - filled, 1u << 30));
        if (!ReadFile(file.handle, text.data() + filled, room, &got, nullptr)) {
            text.clear();
            return FileReadOutcome::ReadFailed;
        }
        if (got == 0) break;
        filled += got;
        if (filled > limit) {
            text.clear();
            return FileReadOutcome::TooLarge;
        }
    }
    text.resize(filled);
    return FileReadOutcome::Read;
}
