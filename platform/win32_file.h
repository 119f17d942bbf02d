// File services of the layer: create or open, read, write, size, flush, replace by rename,
// delete, directories, and the last error. Paths are the program's: a drive path such as
// C:\dir\name.qvt stands for $HOME/dir/name.qvt, and "/" and "\" both separate folders.
// Names are UTF-8, as all 8-bit text of the layer.
//
// Share mode 0 asks for exclusive access: an advisory lock (flock) held while the handle is
// open, so two running copies of the program keep each other out. A file whose lock another
// handle holds cannot be opened: ERROR_SHARING_VIOLATION. FILE_SHARE_READ alone takes a shared
// lock, which any number of readers hold at once; it waits up to two seconds for a writer's
// exclusive lock before it fails with ERROR_SHARING_VIOLATION.
#pragma once

#include <cstddef>

#include "platform/win32_types.h"

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u

#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u

// Creation dispositions.
#define CREATE_NEW 1         // only a file that does not exist yet
#define CREATE_ALWAYS 2      // a new file, or an existing one emptied (once the lock is held)
#define OPEN_EXISTING 3      // only a file that exists
#define OPEN_ALWAYS 4        // the existing file, or a new empty one

#define FILE_ATTRIBUTE_NORMAL 0x00000080u

#define MOVEFILE_REPLACE_EXISTING 0x00000001u

#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)
#define INVALID_FILE_SIZE 0xFFFFFFFFu

// GetLastError values the file services report.
#define ERROR_SUCCESS 0u
#define ERROR_FILE_NOT_FOUND 2u
#define ERROR_PATH_NOT_FOUND 3u
#define ERROR_TOO_MANY_OPEN_FILES 4u
#define ERROR_ACCESS_DENIED 5u
#define ERROR_INVALID_HANDLE 6u
#define ERROR_NOT_ENOUGH_MEMORY 8u
#define ERROR_WRITE_FAULT 29u
#define ERROR_READ_FAULT 30u
#define ERROR_SHARING_VIOLATION 32u
#define ERROR_FILE_EXISTS 80u
#define ERROR_INVALID_PARAMETER 87u
#define ERROR_DISK_FULL 112u
#define ERROR_INVALID_NAME 123u
#define ERROR_ALREADY_EXISTS 183u
#define ERROR_FILENAME_EXCED_RANGE 206u
#define ERROR_WRITE_PROTECT 19u
#define ERROR_GEN_FAILURE 31u

struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
struct OVERLAPPED;
typedef OVERLAPPED* LPOVERLAPPED;
typedef DWORD* LPDWORD;
typedef const void* LPCVOID;

// INVALID_HANDLE_VALUE on failure, with GetLastError telling why. Only plain files open: a
// folder, device or pipe gives ERROR_ACCESS_DENIED.
HANDLE WINAPI CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode,
                          LPSECURITY_ATTRIBUTES security, DWORD creationDisposition,
                          DWORD flagsAndAttributes, HANDLE templateFile);
// One read of up to bytesToRead bytes; *bytesRead is 0 at the end of the file.
BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
                     LPOVERLAPPED overlapped);
// Writes all bytes unless an error stops it; *bytesWritten says how many went out.
BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                      LPOVERLAPPED overlapped);
// The low 32 bits of the size, the high ones in *sizeHigh when given; INVALID_FILE_SIZE on
// failure (and for a size whose low half is all ones, with GetLastError ERROR_SUCCESS).
DWORD WINAPI GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL WINAPI FlushFileBuffers(HANDLE file);  // the data is on the disk when it returns TRUE
BOOL WINAPI CloseHandle(HANDLE object);     // and releases the lock

// One level only: the parent folder must exist. ERROR_ALREADY_EXISTS when it is there.
BOOL WINAPI CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES security);
// Renames in one step; with MOVEFILE_REPLACE_EXISTING an existing target is replaced
// atomically (both in the same folder), and the file moved takes the replaced file's access
// rights. Without it an existing target is an error.
BOOL WINAPI MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags);
BOOL WINAPI DeleteFileA(LPCSTR fileName);

// Our own call: writes the bytes as the whole file, safely. They go to a new hidden file beside
// it (".NAME.saving", or ".saving" for a name too long for that), which has the old file's
// owner (where allowed) and access rights before any byte is written, and is flushed and
// renamed over the old file only once all of it is on the disk; the folder is held open
// throughout, so a folder moved meanwhile is left with the old or the new file and nothing
// else. A file of several hard links is written in place instead, so that every name keeps
// it: a copy of its old content is flushed beside it first, and put back if the write fails.
// A symbolic link is followed: the file it points to is replaced (its new text written beside
// it) and the link stays. While this runs the old file is held with the exclusive lock
// (ERROR_SHARING_VIOLATION when another handle holds it), and a target that is not a plain
// file (a folder, a device, a pipe) is refused with ERROR_ACCESS_DENIED. On failure the old
// file is as it was.
BOOL WINAPI WriteWholeFileA(LPCSTR fileName, LPCVOID bytes, size_t size);

// The error of the last file service that failed on this thread.
DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD errorCode);
