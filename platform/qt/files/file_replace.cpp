// WriteWholeFileA: the new text goes to a hidden file beside the old one, is flushed and renamed
// over it. Every step after the folder is found works relative to the folder's open descriptor,
// so a folder renamed meanwhile still gets the whole new file or keeps the old one, and never a
// stray temporary file; the path is not looked up again.
// The hidden file is private from its first byte: made 0600 and given the old file's owner and
// access rights before anything is written into it. A file with more than one hard link is not
// replaced (that would leave the other names with the old text): its old content is copied
// into the hidden file and flushed, the new text is written into the file itself, and the copy
// is removed once the new text is on the disk, or put back if writing it failed.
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

// The bytes written over the file from its start, and the file cut where they end.
bool overwriteWith(int descriptor, const char* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t put = pwrite(descriptor, bytes + done, std::min<size_t>(size - done, 1u << 30), static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return ftruncate(descriptor, static_cast<off_t>(size)) == 0;
}

// The whole content of `from` (read from its start) written over `to` from its start; `to` is
// cut where it ends.
bool copyContent(int from, int to) {
    char buffer[1 << 16];
    off_t offset = 0;
    for (;;) {
        ssize_t got = pread(from, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        for (ssize_t done = 0; done < got;) {
            ssize_t put = pwrite(to, buffer + done, static_cast<size_t>(got - done), offset + done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                if (put == 0) errno = ENOSPC;
                return false;
            }
            done += put;
        }
        offset += got;
    }
    return ftruncate(to, offset) == 0;
}

// The hidden name beside the file: ".NAME.saving", or ".saving" where the long one (with the
// "-N" a clash adds) would pass the folder's limit on the length of a name.
std::string hiddenStem(int folder, const std::string& name) {
    long limit = fpathconf(folder, _PC_NAME_MAX);
    if (limit <= 0) limit = NAME_MAX;
    const std::string stem = "." + name + ".saving";
    return stem.size() + 3 <= static_cast<size_t>(limit) ? stem : std::string(".saving");
}

// A new file under a hidden name no other file has, with the given access rights (less the
// umask): its descriptor, or -1 with errno.
int createHidden(int folder, const std::string& name, mode_t mode, std::string& hiddenName) {
    const std::string stem = hiddenStem(folder, name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        hiddenName = attempt == 0 ? stem : stem + "-" + std::to_string(attempt);
        int made = openat(folder, hiddenName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (made >= 0 || errno != EEXIST) return made;
    }
    errno = EEXIST;
    return -1;
}

// The new file takes the old one's owner and group where we may give them, then its access
// rights. An owner or a group that cannot be kept loses its set-ID bit, and a group that
// cannot be kept gets none of the old group's rights: no one may read the new text who could
// not read the old. Where a step is refused (a file system without owners or rights), the
// file keeps what it has, which is never more open than 0600.
void takeOwnerAndRights(int file, const struct stat& old) {
    struct stat now {};
    if (fstat(file, &now) != 0) return;
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        if (fchown(file, old.st_uid, old.st_gid) != 0 && fchown(file, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Neither may be given: the file stays ours, and its rights below allow for that.
        }
        if (fstat(file, &now) != 0) return;
    }
    mode_t rights = old.st_mode & 07777;
    if (now.st_uid != old.st_uid) rights &= ~static_cast<mode_t>(S_ISUID);
    if (now.st_gid != old.st_gid) rights &= ~static_cast<mode_t>(S_ISGID | S_IRWXG);
    fchmod(file, rights);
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
    // replaced: a folder, a device or a pipe is refused before it is opened. A file of several
    // links is opened for reading too, for the copy of its old content.
    if (int fault = takeFileFault(FileOperation::Create)) return failWithErrno(fault);
    struct stat oldStatus {};
    Descriptor old;
    bool readable = false;
    if (fstatat(folder.value, name.c_str(), &oldStatus, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(oldStatus.st_mode)) return failWithErrno(EISDIR);
        const int openFlags = O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
        if (oldStatus.st_nlink > 1) {
            old.value = openat(folder.value, name.c_str(), O_RDWR | openFlags);
            readable = old.value >= 0;
        }
        if (old.value < 0) old.value = openat(folder.value, name.c_str(), O_WRONLY | openFlags);
        if (old.value < 0) return failWithErrno(errno);
        if (fstat(old.value, &oldStatus) != 0) return failWithErrno(errno);
        if (!S_ISREG(oldStatus.st_mode)) return failWithErrno(EISDIR);
        if (flock(old.value, LOCK_EX | LOCK_NB) != 0) return failWithErrno(errno);
    } else if (errno != ENOENT) {
        return failWithErrno(errno);
    }
    const bool inPlace = readable && oldStatus.st_nlink > 1;

    // The hidden file: private until it has the old file's owner and rights. A new file is
    // made as any other, with the rights the umask leaves.
    if (int fault = takeFileFault(FileOperation::Create)) return failWithErrno(fault);
    std::string tempName;
    Descriptor temp(createHidden(folder.value, name, old.value >= 0 ? 0600 : 0666, tempName));
    if (temp.value < 0) return failWithErrno(errno);
    // Any failure from here on removes the hidden file, by its name in the same folder.
    auto abandon = [&](int error) {
        if (temp.value >= 0) close(temp.value);
        temp.value = -1;
        unlinkat(folder.value, tempName.c_str(), 0);
        return failWithErrno(error);
    };

    if (inPlace) {
        // Every name of the file keeps it: the old content waits on the disk beside it while
        // the new text is written over it, and is put back if that fails.
        if (!copyContent(old.value, temp.value) || fsync(temp.value) != 0) return abandon(errno);
        if (int fault = takeFileFault(FileOperation::Write)) return abandon(fault);
        int error = overwriteWith(old.value, bytes, size) ? 0 : errno;
        if (error == 0) error = takeFileFault(FileOperation::Flush);
        if (error == 0 && fsync(old.value) != 0) error = errno;
        if (error == 0) {
            // The copy is no longer needed.
            close(temp.value);
            temp.value = -1;
            unlinkat(folder.value, tempName.c_str(), 0);
            fsync(folder.value);
            return true;
        }
        if (copyContent(temp.value, old.value) && fsync(old.value) == 0) return abandon(error);
        // The old content could not be put back: its copy stays beside the file, under the
        // hidden name, rather than being lost.
        close(temp.value);
        temp.value = -1;
        return failWithErrno(error);
    }

    if (old.value >= 0) takeOwnerAndRights(temp.value, oldStatus);
    if (int fault = takeFileFault(FileOperation::Write)) return abandon(fault);
    if (!writeAll(temp.value, bytes, size)) return abandon(errno);
    if (int fault = takeFileFault(FileOperation::Flush)) return abandon(fault);
    if (fsync(temp.value) != 0) return abandon(errno);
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
