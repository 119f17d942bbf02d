// WriteWholeFileA: the new text goes to a hidden file beside the old one, is flushed and renamed
// over it. Every step after the folder is found works relative to the folder's open descriptor,
// so a folder renamed meanwhile still gets the whole new file or keeps the old one, and never a
// stray temporary file; the path is not looked up again.
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/qt/files/file_faults.h"
#include "platform/qt/files/file_handles.h"
#include "platform/qt/files/file_paths.h"
#include "platform/qt/files/file_replace.h"

using namespace qtplatform;
using testing_hooks::FileOperation;

namespace {

constexpr int maximumLinks = 40;  // as the kernel follows at most

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a chain of symbolic links ends: the file a save through a link must replace, keeping the
// link. A link to a file not there yet names where the new file goes. Empty, with errno, on a
// loop or an unreadable link.
std::string finalPath(std::string path) {
    for (int step = 0; step < maximumLinks; ++step) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) return errno == ENOENT ? path : std::string();
        if (!S_ISLNK(status.st_mode)) return path;
        char target[PATH_MAX];
        ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length < 0) return std::string();
        if (length == static_cast<ssize_t>(sizeof target)) {
            errno = ENAMETOOLONG;
            return std::string();
        }
        std::string next(target, static_cast<size_t>(length));
        path = next.front() == '/' ? next : folderOf(path) + "/" + next;
    }
    errno = ELOOP;
    return std::string();
}

struct Descriptor {
    int value = -1;
    Descriptor() = default;
    explicit Descriptor(int d) : value(d) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (value >= 0) close(value);
    }
};

bool writeAll(int descriptor, const char* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t put = write(descriptor, bytes + done, std::min<size_t>(size - done, 1u << 30));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

}  // namespace

namespace qtplatform {

bool replaceWholeFile(const std::string& givenPath, const char* bytes, size_t size) {
    if (givenPath.empty()) return failWithErrno(ENOENT);
    const std::string path = finalPath(givenPath);
    if (path.empty()) return failWithErrno(errno);
    const std::string name = nameOf(path);
    if (name.empty()) return failWithErrno(EISDIR);
    Descriptor folder(open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.value < 0) return failWithErrno(errno);

    // Hold the old file, as writing it in place would: a copy that has it open keeps us out, and
    // a file we may not write is not replaced behind its owner's back. Only a plain file is
    // replaced: a folder, a device or a pipe is refused before it is opened.
    if (int fault = takeFileFault(FileOperation::Create)) return failWithErrno(fault);
    struct stat oldStatus {};
    Descriptor old;
    if (fstatat(folder.value, name.c_str(), &oldStatus, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(oldStatus.st_mode)) return failWithErrno(EISDIR);
        old.value = openat(folder.value, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (old.value < 0) return failWithErrno(errno);
        if (fstat(old.value, &oldStatus) != 0) return failWithErrno(errno);
        if (!S_ISREG(oldStatus.st_mode)) return failWithErrno(EISDIR);
        if (flock(old.value, LOCK_EX | LOCK_NB) != 0) return failWithErrno(errno);
    } else if (errno != ENOENT) {
        return failWithErrno(errno);
    }

    // A new file under a hidden name no other file has.
    if (int fault = takeFileFault(FileOperation::Create)) return failWithErrno(fault);
    const std::string stem = "." + name + ".saving";
    std::string tempName;
    Descriptor temp;
    for (int attempt = 0; attempt < 100 && temp.value < 0; ++attempt) {
        tempName = attempt == 0 ? stem : stem + "-" + std::to_string(attempt);
        temp.value = openat(folder.value, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (temp.value < 0 && errno != EEXIST) return failWithErrno(errno);
    }
    if (temp.value < 0) return failWithErrno(EEXIST);
    // Any failure from here on removes the new file, by its name in the same folder.
    auto abandon = [&](int error) {
        if (temp.value >= 0) close(temp.value);
        temp.value = -1;
        unlinkat(folder.value, tempName.c_str(), 0);
        return failWithErrno(error);
    };
    if (int fault = takeFileFault(FileOperation::Write)) return abandon(fault);
    if (!writeAll(temp.value, bytes, size)) return abandon(errno);
    if (int fault = takeFileFault(FileOperation::Flush)) return abandon(fault);
    if (fsync(temp.value) != 0) return abandon(errno);
    // The replacement keeps the access rights of the file it replaces: a private file stays so.
    if (old.value >= 0) fchmod(temp.value, oldStatus.st_mode & 07777);
    int closed = close(temp.value);
    temp.value = -1;
    if (closed != 0 && errno != EINTR) return abandon(errno);
    if (int fault = takeFileFault(FileOperation::Rename)) return abandon(fault);
    if (renameat(folder.value, tempName.c_str(), folder.value, name.c_str()) != 0) return abandon(errno);
    fsync(folder.value);  // best effort: the rename itself has already happened
    return true;
}

}  // namespace qtplatform

BOOL WINAPI WriteWholeFileA(LPCSTR fileName, LPCVOID bytes, size_t size) {
    if (bytes == nullptr && size > 0) return failWithErrno(EINVAL);
    return replaceWholeFile(nativeFilePath(fileName), static_cast<const char*>(bytes), size) ? TRUE : FALSE;
}
