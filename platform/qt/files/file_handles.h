// Open file handles and the last error of the file services (internal to platform/qt/).
#pragma once

#include <cstddef>

#include "platform/win32.h"

namespace qtplatform {

// The descriptor behind a handle CreateFileA returned and CloseHandle has not closed, or -1.
int fileDescriptorOf(HANDLE handle);

// Handles CreateFileA returned that CloseHandle has not closed yet.
size_t openFileCount();

// Sets the last error from an errno (heldByAnotherCopy: the lock is taken). Returns FALSE, so
// a failing call can end with `return failWithErrno(e);`.
BOOL failWithErrno(int error);
DWORD win32ErrorOf(int error);

}  // namespace qtplatform
