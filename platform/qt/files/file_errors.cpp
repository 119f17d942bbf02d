// The last error of the file services and its Win32 codes.
#include <cerrno>

#include "platform/qt/files/file_handles.h"
#include "platform/testing_files.h"

namespace {
// Each thread keeps its own value, so a failure on one thread cannot overwrite the code another is
// about to read.
thread_local DWORD lastError = ERROR_SUCCESS;
}

namespace qtplatform {

DWORD win32ErrorOf(int error) {
    // The fault hook's value for a held lock has no case below; it gives the same code as
    // EWOULDBLOCK.
    if (error == testing_hooks::heldByAnotherCopy) return ERROR_SHARING_VIOLATION;
    switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    // On Linux EAGAIN is this same number, so a separate case for it would not compile.
    case EWOULDBLOCK: return ERROR_SHARING_VIOLATION;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EIO: return ERROR_GEN_FAILURE;
    default: return ERROR_GEN_FAILURE;
    }
}

// Always returns FALSE, so a caller can record the error and fail in one return statement; 0
// records ERROR_SUCCESS yet still returns FALSE.
BOOL failWithErrno(int error) {
    lastError = win32ErrorOf(error);
    return FALSE;
}

}  // namespace qtplatform

DWORD WINAPI GetLastError() { return lastError; }
void WINAPI SetLastError(DWORD errorCode) { lastError = errorCode; }
