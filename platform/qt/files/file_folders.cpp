// CreateDirectoryA, MoveFileExA and DeleteFileA: the calls on names rather than handles.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/qt/files/file_faults.h"
#include "platform/qt/files/file_handles.h"
#include "platform/qt/files/file_paths.h"

using namespace qtplatform;

namespace {

// The folder holding a native path ("." for a bare name), to make a rename durable.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void syncFolder(const std::string& folder) {
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);  // best effort: the rename itself has already happened
    close(descriptor);
}

}  // namespace

BOOL WINAPI CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES) {
    std::string path = nativeFilePath(pathName);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path.empty()) return failWithErrno(ENOENT);
    if (mkdir(path.c_str(), 0777) != 0) return failWithErrno(errno);
    return TRUE;
}

BOOL WINAPI MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags) {
    const std::string from = nativeFilePath(existingFileName);
    const std::string to = nativeFilePath(newFileName);
    if (from.empty() || to.empty()) return failWithErrno(ENOENT);
    if (int fault = takeFileFault(testing_hooks::FileOperation::Rename)) return failWithErrno(fault);
    if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) {
        // Without replacing, an existing target stays: link fails on it, and no other program
        // can slip a file in between a test and the rename.
        if (link(from.c_str(), to.c_str()) != 0) return failWithErrno(errno == EEXIST ? EEXIST : errno);
        unlink(from.c_str());
    } else {
        // The replacement keeps the access rights of the file it replaces, as writing that file
        // in place would: a private file stays private.
        struct stat replaced {};
        if (stat(to.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode)) chmod(from.c_str(), replaced.st_mode & 07777);
        if (rename(from.c_str(), to.c_str()) != 0) return failWithErrno(errno);
    }
    syncFolder(folderOf(to));
    return TRUE;
}

BOOL WINAPI DeleteFileA(LPCSTR fileName) {
    const std::string path = nativeFilePath(fileName);
    if (path.empty()) return failWithErrno(ENOENT);
    if (unlink(path.c_str()) != 0) return failWithErrno(errno);
    return TRUE;
}
