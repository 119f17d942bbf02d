// WriteWholeFileA where saving is easy to get wrong: names near the length limit, private files
// (the new text must never be readable by more people than the old), and files of several hard
// links (every name must see the new text).
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/temp_home.h"

namespace {

using testing_hooks::FileOperation;

bool save(const std::string& path, const std::string& text) {
    return WriteWholeFileA(path.c_str(), text.data(), text.size()) != FALSE;
}

struct stat statusOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status;
}

// What the hook saw beside the saved file just before the new text was written.
struct Beside {
    std::string name;
    mode_t rights = 0;
    uid_t owner = 0;
    gid_t group = 0;
    std::string content;
};
std::string watchedFolder;
std::vector<std::string> watchedNames;  // the names that are not the hidden file
std::vector<Beside> seenBeside;

void lookBeside() {
    for (const auto& entry : std::filesystem::directory_iterator(watchedFolder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(watchedNames.begin(), watchedNames.end(), name) != watchedNames.end()) continue;
        struct stat status {};
        lstat(entry.path().c_str(), &status);
        seenBeside.push_back({name, status.st_mode & 07777, status.st_uid, status.st_gid, TempHome::contents(entry.path())});
    }
}

class WholeFileWrite : public ::testing::Test {
protected:
    void SetUp() override { oldMask_ = umask(022); }
    void TearDown() override {
        umask(oldMask_);
        testing_hooks::clearFileFaults();
        seenBeside.clear();
        watchedNames.clear();
    }
    // Arms the hook that records the hidden file just before the text is written.
    void watchBeforeWrite(std::vector<std::string> names) {
        watchedFolder = home.path();
        watchedNames = std::move(names);
        testing_hooks::runBeforeNextFileOperation(FileOperation::Write, lookBeside);
    }
    TempHome home;

private:
    mode_t oldMask_ = 0;
};

// The hidden name beside a name of up to 255 bytes would pass the limit: a short one is used.
TEST_F(WholeFileWrite, NamesUpToTheLimitAreSavedAndReplaced) {
    for (size_t length : {200u, 247u, 248u, 251u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".qvt";
        const std::string path = home.file(name);
        SCOPED_TRACE(length);
        EXPECT_TRUE(save(path, "first")) << "a new file";
        EXPECT_TRUE(save(path, "second")) << "a replaced file";
        EXPECT_EQ(TempHome::contents(path), "second");
        EXPECT_EQ(TempHome::filesBeside(home.path()), 1) << "nothing left beside it";
        std::filesystem::remove(path);
    }
    EXPECT_FALSE(save(home.file(std::string(252, 'n') + ".qvt"), "too long"));
    EXPECT_EQ(TempHome::filesBeside(home.path()), 0);
}

// From its first byte the new text has the old file's rights, never the umask's wider ones; a
// new file gets what the umask leaves, as any other.
TEST_F(WholeFileWrite, NewTextHasTheOldRightsBeforeItIsWritten) {
    const std::string path = home.file("graph.qvt");
    for (mode_t rights : {0600u, 0640u, 0604u}) {
        SCOPED_TRACE(rights);
        TempHome::write(path, "old");
        ASSERT_EQ(chmod(path.c_str(), rights), 0);
        watchBeforeWrite({"graph.qvt"});
        EXPECT_TRUE(save(path, "private"));
        ASSERT_EQ(seenBeside.size(), 1u);
        EXPECT_EQ(seenBeside[0].rights, rights) << "the hidden file, before the text";
        EXPECT_EQ(statusOf(path).st_mode & 07777, rights);
        EXPECT_EQ(TempHome::contents(path), "private");
        seenBeside.clear();
    }
    const std::string fresh = home.file("fresh.qvt");
    EXPECT_TRUE(save(fresh, "new"));
    EXPECT_EQ(statusOf(fresh).st_mode & 07777, 0644u);
}

// Where we may give them (as root), the new file has the old one's owner and group from the
// start too.
TEST_F(WholeFileWrite, NewTextKeepsTheOwnerAndGroupWhereAllowed) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    const std::string path = home.file("theirs.qvt");
    TempHome::write(path, "old");
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    watchBeforeWrite({"theirs.qvt"});
    EXPECT_TRUE(save(path, "new"));
    ASSERT_EQ(seenBeside.size(), 1u);
    EXPECT_EQ(seenBeside[0].owner, 65534u);
    EXPECT_EQ(seenBeside[0].group, 65534u);
    EXPECT_EQ(seenBeside[0].rights, 0640u);
    const struct stat status = statusOf(path);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
}

// A file of several names is written in place: every name sees the new text, the file keeps its
// rights, and while it is written a private copy of the old text waits beside it.
TEST_F(WholeFileWrite, HardLinksKeepSharingOneFile) {
    const std::string first = home.file("first.qvt"), second = home.file("second.qvt");
    TempHome::write(first, "old text");
    ASSERT_EQ(chmod(first.c_str(), 0640), 0);
    ASSERT_EQ(link(first.c_str(), second.c_str()), 0);
    const ino_t inode = statusOf(first).st_ino;

    watchBeforeWrite({"first.qvt", "second.qvt"});
    EXPECT_TRUE(save(first, "new"));
    EXPECT_EQ(TempHome::contents(first), "new");
    EXPECT_EQ(TempHome::contents(second), "new");
    const struct stat status = statusOf(second);
    EXPECT_EQ(status.st_ino, inode);
    EXPECT_EQ(status.st_nlink, 2u);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    ASSERT_EQ(seenBeside.size(), 1u);
    EXPECT_EQ(seenBeside[0].content, "old text") << "the copy, before the file is written";
    EXPECT_EQ(seenBeside[0].rights, 0600u);
    EXPECT_EQ(TempHome::filesBeside(home.path()), 2) << "the copy is gone";

    // A failure before or after the new text is in the file leaves every name with the old.
    for (FileOperation failing : {FileOperation::Write, FileOperation::Flush}) {
        TempHome::write(first, "old text");
        testing_hooks::failNextFileOperation(failing, EIO);
        EXPECT_FALSE(save(second, "a much longer new text"));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_GEN_FAILURE));
        EXPECT_EQ(TempHome::contents(first), "old text");
        EXPECT_EQ(TempHome::contents(second), "old text");
        EXPECT_EQ(statusOf(first).st_ino, inode);
        EXPECT_EQ(TempHome::filesBeside(home.path()), 2);
    }
}

}  // namespace
