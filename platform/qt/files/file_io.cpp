// ReadFile, WriteFile, GetFileSize and FlushFileBuffers on the descriptor of a handle.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/qt/files/file_faults.h"
#include "platform/qt/files/file_handles.h"

using namespace qtplatform;

// Makes a single successful read, so a TRUE result can come with fewer bytes than asked for, and
// with a count of 0 at the end of the file; callers must go by bytesRead. The count is zeroed
// first, so each failure leaves it at 0.
BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED) {
    if (bytesRead) *bytesRead = 0;
    int descriptor = fileDescriptorOf(file);
    if (descriptor < 0) return failWithErrno(EBADF);
    if (buffer == nullptr && bytesToRead > 0) return failWithErrno(EINVAL);
    if (int fault = takeFileFault(testing_hooks::FileOperation::Read)) return failWithErrno(fault);
    ssize_t got;
    // A signal can interrupt read before any byte arrives; only that case is tried again.
    do got = read(descriptor, buffer, bytesToRead);
    while (got < 0 && errno == EINTR);
    if (got < 0) return failWithErrno(errno);
    if (bytesRead) *bytesRead = static_cast<DWORD>(got);
    return TRUE;
}

// Unlike ReadFile, this loops until the whole buffer is out, so TRUE means that bytesWritten
// equals bytesToWrite.
BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED) {
    if (bytesWritten) *bytesWritten = 0;
    int descriptor = fileDescriptorOf(file);
    if (descriptor < 0) return failWithErrno(EBADF);
    if (buffer == nullptr && bytesToWrite > 0) return failWithErrno(EINVAL);
    if (int fault = takeFileFault(testing_hooks::FileOperation::Write)) return failWithErrno(fault);
    const char* bytes = static_cast<const char*>(buffer);
    DWORD done = 0;
    // write may take fewer bytes than given; go on until all are out or an error stops it.
    while (done < bytesToWrite) {
        ssize_t put = write(descriptor, bytes + done, bytesToWrite - done);
        if (put < 0 && errno == EINTR) continue;
        // A result of 0 sets no errno and would keep the loop turning for ever, so it is reported
        // as a full disk. The caller still learns how many bytes went out before the failure.
        if (put <= 0) {
            if (bytesWritten) *bytesWritten = done;
            return failWithErrno(put < 0 ? errno : ENOSPC);
        }
        done += static_cast<DWORD>(put);
    }
    if (bytesWritten) *bytesWritten = done;
    return TRUE;
}

DWORD WINAPI GetFileSize(HANDLE file, LPDWORD sizeHigh) {
    int descriptor = fileDescriptorOf(file);
    struct stat status {};
    if (descriptor < 0 || fstat(descriptor, &status) != 0) {
        failWithErrno(descriptor < 0 ? EBADF : errno);
        return INVALID_FILE_SIZE;
    }
    unsigned long long size = static_cast<unsigned long long>(status.st_size);
    // The 64-bit size is split in two: 5368709120 bytes (5 GiB) give a high half of 1 and a low
    // half of 1073741824.
    if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
    // A low half of 0xFFFFFFFF equals INVALID_FILE_SIZE, so the last error is cleared to let
    // callers tell such a size from a failure.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size & 0xFFFFFFFFull);
}

BOOL WINAPI FlushFileBuffers(HANDLE file) {
    int descriptor = fileDescriptorOf(file);
    if (descriptor < 0) return failWithErrno(EBADF);
    if (int fault = takeFileFault(testing_hooks::FileOperation::Flush)) return failWithErrno(fault);
    if (fsync(descriptor) != 0) return failWithErrno(errno);
    return TRUE;
}
