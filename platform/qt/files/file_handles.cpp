// CreateFileA and CloseHandle. A handle is a record of our own holding the descriptor; share
// mode 0 takes an exclusive flock at once (never waiting), FILE_SHARE_READ a shared one, which
// waits a little for a writer to finish; either is held until the handle is closed. flock locks
// belong to the open file, so two handles of one process exclude each other too.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "platform/qt/files/file_faults.h"
#include "platform/qt/files/file_handles.h"
#include "platform/qt/files/file_paths.h"

using namespace qtplatform;

namespace {

struct FileRecord {
    int descriptor;
};

std::mutex tableMutex;
std::unordered_set<FileRecord*> openFiles;

int openFlags(DWORD access, DWORD disposition) {
    bool read = (access & GENERIC_READ) != 0;
    bool write = (access & GENERIC_WRITE) != 0;
    // Non-blocking, so a named pipe given as a file name cannot hang the open; cleared at once.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
    switch (disposition) {
    case CREATE_NEW: return flags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS:  // emptied only once the lock is held, so a refused open changes nothing
    case OPEN_ALWAYS: return flags | O_CREAT;
    default: return flags;
    }
}

// How long a shared lock waits for the exclusive one of a writer: a save holds it for the time
// of its write, flush and rename.
constexpr auto sharedLockWait = std::chrono::seconds(2);

// Takes the lock that the share mode asks for: 0 on success, or the errno.
int takeLock(int descriptor, DWORD shareMode) {
    if (shareMode == 0) return flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    if ((shareMode & FILE_SHARE_WRITE) != 0) return 0;  // others may write too: no lock
    const auto giveUp = std::chrono::steady_clock::now() + sharedLockWait;
    for (;;) {
        if (flock(descriptor, LOCK_SH | LOCK_NB) == 0) return 0;
        if (errno != EWOULDBLOCK && errno != EINTR) return errno;
        if (std::chrono::steady_clock::now() >= giveUp) return EWOULDBLOCK;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

HANDLE failedOpen(int error) {
    failWithErrno(error);
    if (error == EEXIST) SetLastError(ERROR_FILE_EXISTS);  // what CREATE_NEW reports
    return INVALID_HANDLE_VALUE;
}

}  // namespace

namespace qtplatform {

size_t openFileCount() {
    std::lock_guard<std::mutex> guard(tableMutex);
    return openFiles.size();
}

int fileDescriptorOf(HANDLE handle) {
    std::lock_guard<std::mutex> guard(tableMutex);
    auto* record = static_cast<FileRecord*>(handle);
    return openFiles.count(record) ? record->descriptor : -1;
}

}  // namespace qtplatform

HANDLE WINAPI CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                          DWORD creationDisposition, DWORD, HANDLE) {
    if (creationDisposition < CREATE_NEW || creationDisposition > OPEN_ALWAYS ||
        (desiredAccess & (GENERIC_READ | GENERIC_WRITE)) == 0)
        return failedOpen(EINVAL);
    const std::string path = nativeFilePath(fileName);
    if (path.empty()) return failedOpen(ENOENT);
    if (int fault = takeFileFault(testing_hooks::FileOperation::Create)) return failedOpen(fault);

    const bool existedBefore = access(path.c_str(), F_OK) == 0;
    int descriptor = open(path.c_str(), openFlags(desiredAccess, creationDisposition), 0666);
    if (descriptor < 0) return failedOpen(errno);  // EEXIST for CREATE_NEW: see failedOpen
    // Closes what was opened and removes a file this call created, then fails with `error`.
    auto abandon = [&](int error) {
        close(descriptor);
        if (!existedBefore && creationDisposition != OPEN_EXISTING) unlink(path.c_str());
        return failedOpen(error);
    };
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return abandon(errno);
    // Only plain files: a folder, a device or a pipe is not a document (and a save must never
    // replace /dev/null by renaming over it).
    if (!S_ISREG(status.st_mode)) return abandon(EISDIR);
    int statusFlags = fcntl(descriptor, F_GETFL);
    if (statusFlags < 0 || fcntl(descriptor, F_SETFL, statusFlags & ~O_NONBLOCK) != 0) return abandon(errno);
    if (int error = takeLock(descriptor, shareMode)) {
        close(descriptor);  // the file is another handle's: never remove it
        return failedOpen(error);
    }
    if (creationDisposition == CREATE_ALWAYS && ftruncate(descriptor, 0) != 0)
        return abandon(errno);
    SetLastError(creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS
                     ? (existedBefore ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS)
                     : ERROR_SUCCESS);
    auto* record = new FileRecord{descriptor};
    std::lock_guard<std::mutex> guard(tableMutex);
    openFiles.insert(record);
    return record;
}

BOOL WINAPI CloseHandle(HANDLE object) {
    auto* record = static_cast<FileRecord*>(object);
    {
        std::lock_guard<std::mutex> guard(tableMutex);
        if (!openFiles.erase(record)) return failWithErrno(EBADF);
    }
    int descriptor = record->descriptor;
    delete record;
    // Closing the descriptor releases the lock. EINTR still closes it on Linux.
    if (close(descriptor) != 0 && errno != EINTR) return failWithErrno(errno);
    return TRUE;
}
