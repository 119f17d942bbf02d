// The file services: create dispositions, whole reads and writes, sizes, the exclusive lock
// between handles and between processes, replacing renames, folders, the program's drive paths,
// and the failures the fault hook injects.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/temp_home.h"

namespace {

// The default share mode of 0 asks for exclusive use, so a second handle on the same file fails
// until the first is closed. Tests of shared reading pass FILE_SHARE_READ.
HANDLE openFile(const std::string& name, DWORD access, DWORD disposition, DWORD share = 0) {
    return CreateFileA(name.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Succeeds only if the call does and the count matches, so a short write counts as a failure.
bool writeText(HANDLE file, const std::string& text) {
    DWORD written = 0;
    return WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
}

// Reads until a call delivers no bytes. A failing read ends the loop too and returns what came
// before it, so callers compare the text with what they expect.
std::string readAll(HANDLE file) {
    std::string text;
    char buffer[7];  // small, so a read is cut into pieces
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
    return text;
}

class FileServices : public ::testing::Test {
protected:
    // Injected faults live outside the fixture; one left unused by a failed test would otherwise
    // hit the next test.
    void TearDown() override { testing_hooks::clearFileFaults(); }
    TempHome home;
};

TEST_F(FileServices, CreateDispositionsOnMissingAndExistingFiles) {
    const std::string existing = home.file("existing.txt");
    const std::string missing = home.file("missing.txt");
    struct Case {
        const char* what;
        const std::string* name;
        DWORD access;
        DWORD disposition;
        bool opens;
        DWORD error;              // GetLastError after the call
        const char* contentsAfter;  // of the file once the handle is closed; nullptr: no file
    } cases[] = {
        {"open existing reads it", &existing, GENERIC_READ, OPEN_EXISTING, true, ERROR_SUCCESS, "old text"},
        {"open existing of a missing file fails", &missing, GENERIC_READ, OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
        {"create always empties an existing file", &existing, GENERIC_WRITE, CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, ""},
        {"create always makes a missing file", &missing, GENERIC_WRITE, CREATE_ALWAYS, true, ERROR_SUCCESS, ""},
        {"create new refuses an existing file", &existing, GENERIC_WRITE, CREATE_NEW, false, ERROR_FILE_EXISTS, "old text"},
        {"create new makes a missing file", &missing, GENERIC_WRITE, CREATE_NEW, true, ERROR_SUCCESS, ""},
        {"open always keeps an existing file", &existing, GENERIC_WRITE, OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, "old text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome::write(existing, "old text");
        unlink(missing.c_str());
        HANDLE file = openFile(*c.name, c.access, c.disposition);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
        if (file != INVALID_HANDLE_VALUE) {
            EXPECT_TRUE(CloseHandle(file));
        }
        if (c.contentsAfter) {
            EXPECT_EQ(TempHome::contents(*c.name), c.contentsAfter);
        } else {
            EXPECT_NE(access(c.name->c_str(), F_OK), 0);
        }
    }
}

TEST_F(FileServices, WrittenBytesReadBackWholeWithTheirSize) {
    std::string text = "File Type: Quorvantigraph$\r\n";
    // The explicit length of 9 keeps the zero byte and what follows it; without it the string
    // would stop after "zero".
    text += std::string("zero\0byte", 9);
    // Every byte value once, so that a text-mode translation or a stop at a special character
    // would show. The whole text is 28 + 9 + 256 = 293 bytes.
    for (int i = 0; i < 256; ++i) text += static_cast<char>(i);
    const std::string name = home.file("bytes.bin");
    HANDLE out = openFile(name, GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(writeText(out, text));
    EXPECT_TRUE(FlushFileBuffers(out));
    EXPECT_TRUE(CloseHandle(out));

    HANDLE in = openFile(name, GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(in, INVALID_HANDLE_VALUE);
    // Starts at a wrong value so that the 0 below proves GetFileSize wrote the upper half.
    DWORD high = 99;
    EXPECT_EQ(GetFileSize(in, &high), text.size());
    EXPECT_EQ(high, 0u);
    // 293 bytes through the 7-byte buffer take at least 42 reads, so this also checks that the
    // file position moves on correctly.
    EXPECT_EQ(readAll(in), text);
    EXPECT_TRUE(CloseHandle(in));
}

TEST_F(FileServices, DrivePathsAndBothSeparatorsNameFilesUnderHome) {
    ASSERT_TRUE(CreateDirectoryA("C:\\Quorvant\\", nullptr));
    // The same folder without its trailing backslash: both spellings must name one folder, so the
    // second call finds it already there.
    EXPECT_FALSE(CreateDirectoryA("C:\\Quorvant", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    HANDLE file = openFile("C:\\Quorvant\\Graph1.qvt", GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(writeText(file, "x"));
    CloseHandle(file);
    EXPECT_EQ(TempHome::contents(home.file("Quorvant/Graph1.qvt")), "x");
    // A small drive letter with slashes, a home path with one backslash, and a plain home path
    // must all reach the same file.
    for (const std::string& name : {std::string("c:/Quorvant/Graph1.qvt"), home.file("Quorvant\\Graph1.qvt"),
                                    home.file("Quorvant/Graph1.qvt")}) {
        SCOPED_TRACE(name);
        HANDLE again = openFile(name, GENERIC_READ, OPEN_EXISTING);
        EXPECT_NE(again, INVALID_HANDLE_VALUE);
        if (again != INVALID_HANDLE_VALUE) CloseHandle(again);
    }
    // One level only: a folder inside a missing one is not made.
    EXPECT_FALSE(CreateDirectoryA("C:\\Missing\\Deeper", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileServices, UnicodeNamesAreTheirUtf8Bytes) {
    // The literal is split before the "e" because a hex escape takes in as many hex digits as
    // follow, and "e" is one.
    const std::string name = home.file("Gr\xc3\xb6\xc3\x9f" "e \xe6\xb8\xa9\xe5\xba\xa6.qvt");
    HANDLE file = openFile(name, GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    // Asks the system directly with the same bytes, so any conversion of the name on the way to
    // disk would fail here.
    EXPECT_EQ(access(name.c_str(), F_OK), 0);
}

TEST_F(FileServices, OnlyPlainFilesOpen) {
    const std::string pipeName = home.file("pipe");
    // Opening a pipe for reading normally blocks until a writer comes, and none does here; the
    // open has to return with an error instead of hanging the test.
    ASSERT_EQ(mkfifo(pipeName.c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string name;
        DWORD access;
    } cases[] = {
        {"a folder", home.path(), GENERIC_READ},
        {"a device", "/dev/null", GENERIC_WRITE},
        {"a named pipe without a writer: no hang", pipeName, GENERIC_READ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(openFile(c.name, c.access, OPEN_EXISTING), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    }
}

// While one exclusive handle is open, even one for reading, any further open must fail and leave
// the contents alone.
TEST_F(FileServices, ShareModeZeroKeepsASecondHandleOutUntilTheFirstCloses) {
    const std::string name = home.file("held.qvt");
    TempHome::write(name, "kept");
    HANDLE first = openFile(name, GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    struct Case {
        const char* what;
        DWORD access;
        DWORD disposition;
    } cases[] = {
        {"reading", GENERIC_READ, OPEN_EXISTING},
        {"replacing: the file is not emptied", GENERIC_WRITE, CREATE_ALWAYS},
        {"opening for writing", GENERIC_WRITE, OPEN_ALWAYS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(openFile(name, c.access, c.disposition), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
        // Matters most for CREATE_ALWAYS: the lock has to be won before the file is emptied, or a
        // refused open would already have destroyed the data.
        EXPECT_EQ(TempHome::contents(name), "kept");
    }
    // A reader that shares waits a little for the writer, then gives up with the same error.
    EXPECT_EQ(openFile(name, GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_TRUE(CloseHandle(first));
    HANDLE second = openFile(name, GENERIC_READ, OPEN_EXISTING);
    EXPECT_NE(second, INVALID_HANDLE_VALUE);
    CloseHandle(second);
}

// Readers that pass FILE_SHARE_READ may hold the file together but keep a writer out. A reader
// that meets a writer waits for a while, so a short write elsewhere does not turn into an error.
TEST_F(FileServices, ReadersShareTheFileAndWaitForAWriterToFinish) {
    const std::string name = home.file("shared.qvt");
    TempHome::write(name, "kept");
    HANDLE first = openFile(name, GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ);
    HANDLE second = openFile(name, GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    ASSERT_NE(second, INVALID_HANDLE_VALUE) << "readers hold the file together";
    EXPECT_EQ(openFile(name, GENERIC_WRITE, OPEN_EXISTING), INVALID_HANDLE_VALUE) << "a writer stays out";
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(readAll(second), "kept");
    CloseHandle(first);
    CloseHandle(second);

    // Another process writes for a moment; a reader that comes meanwhile gets the file after it.
    int ready[2];
    // The child reports through this pipe once it has the file; without that signal the parent
    // might open it first and the wait would go untested.
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HANDLE held = openFile(name, GENERIC_WRITE, OPEN_EXISTING);
        // Sends 'n' if the open failed, so the parent stops with a clear failure.
        char byte = held != INVALID_HANDLE_VALUE ? 'y' : 'n';
        (void)!write(ready[1], &byte, 1);
        // Holds the file for 300 ms, so the reader's patience has to be longer than that for this
        // test to pass.
        usleep(300 * 1000);
        // _exit skips destructors and exit handlers, so the child does not clean up or report what
        // belongs to the parent's test run.
        _exit(0);  // closing the descriptor releases the lock
    }
    char byte = 0;
    // Blocks until the child has opened the file or failed to.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    // Expected to succeed although the child still holds the file when the signal arrives: the
    // open waits until the child exits.
    HANDLE after = openFile(name, GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ);
    EXPECT_NE(after, INVALID_HANDLE_VALUE);
    if (after != INVALID_HANDLE_VALUE) CloseHandle(after);
    int status = 0;
    // Collects the child so that no zombie process remains.
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
}

// The lock has to work between processes, not just between handles of one. The ready pipe says
// that the child holds the file and the release pipe tells it to let go, so the order does not
// depend on timing.
TEST_F(FileServices, AnotherProcessHoldingTheFileKeepsUsOut) {
    const std::string name = home.file("other-copy.qvt");
    TempHome::write(name, "theirs");
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other copy: open the file as the program does and hold it until told to stop.
        HANDLE held = openFile(name, GENERIC_WRITE, OPEN_EXISTING);
        char byte = held != INVALID_HANDLE_VALUE ? 'y' : 'n';
        (void)!write(ready[1], &byte, 1);
        (void)!read(release[0], &byte, 1);
        // The handle is not closed explicitly; the end of the process gives up the lock, as it
        // would if the other copy crashed.
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y');
    EXPECT_EQ(openFile(name, GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    // The refused CREATE_ALWAYS must not have emptied the file.
    EXPECT_EQ(TempHome::contents(name), "theirs");
    (void)!write(release[1], &byte, 1);
    int status = 0;
    // The child's exit is what frees the file, so opening it before this point could still fail.
    waitpid(child, &status, 0);
    HANDLE after = openFile(name, GENERIC_READ, OPEN_EXISTING);
    EXPECT_NE(after, INVALID_HANDLE_VALUE);
    CloseHandle(after);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

TEST_F(FileServices, RenamesReplaceOnlyWhenAskedAndDeleteRemoves) {
    const std::string from = home.file("new.tmp");
    const std::string to = home.file("graph.qvt");
    TempHome::write(from, "new");
    TempHome::write(to, "old");
    // Without MOVEFILE_REPLACE_EXISTING an existing target is an error and keeps its contents.
    EXPECT_FALSE(MoveFileExA(from.c_str(), to.c_str(), 0));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(TempHome::contents(to), "old");
    // The two files get different rights so that the result shows whose survive: 0600 from the old
    // target, not 0644 from the new file. A private file thus stays private when it is saved
    // through a temporary one.
    chmod(to.c_str(), 0600);
    chmod(from.c_str(), 0644);
    EXPECT_TRUE(MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(TempHome::contents(to), "new");
    struct stat status {};
    ASSERT_EQ(stat(to.c_str(), &status), 0);
    // The mask leaves only the permission bits; st_mode also holds the file type.
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "the replacement keeps the old file's rights";
    EXPECT_NE(access(from.c_str(), F_OK), 0);
    EXPECT_TRUE(DeleteFileA(to.c_str()));
    EXPECT_FALSE(DeleteFileA(to.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileServices, HandlesThatAreNotOpenFilesAreRefused) {
    // Its address is a valid pointer but no handle that CreateFileA returned, so a check for null
    // alone would not catch it.
    int notAFile = 0;
    // Starts at 1 to show that a refused read still sets the count to 0.
    DWORD got = 1;
    char buffer[4];
    EXPECT_FALSE(ReadFile(&notAFile, buffer, sizeof buffer, &got, nullptr));
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
    EXPECT_EQ(GetFileSize(nullptr, nullptr), INVALID_FILE_SIZE);
    HANDLE file = openFile(home.file("once"), GENERIC_WRITE, CREATE_ALWAYS);
    EXPECT_TRUE(CloseHandle(file));
    // The value was a good handle a moment ago; closing has to make it unknown, so that the second
    // call fails instead of releasing it again.
    EXPECT_FALSE(CloseHandle(file));  // closed twice
}

// For each kind of operation, arms one fault, expects one failure with the matching Win32 error,
// and then expects the same operation to work.
TEST_F(FileServices, InjectedFailuresFailTheNextOperationOfTheirKindOnce) {
    using testing_hooks::FileOperation;
    const std::string name = home.file("faults.txt");
    struct Case {
        const char* what;
        FileOperation operation;
        int error;
        DWORD expected;
    } cases[] = {
        {"create, disk full", FileOperation::Create, ENOSPC, ERROR_DISK_FULL},
        {"create, no right", FileOperation::Create, EACCES, ERROR_ACCESS_DENIED},
        {"create, held by another copy", FileOperation::Create, testing_hooks::heldByAnotherCopy, ERROR_SHARING_VIOLATION},
        {"write, disk full", FileOperation::Write, ENOSPC, ERROR_DISK_FULL},
        {"flush, input/output error", FileOperation::Flush, EIO, ERROR_GEN_FAILURE},
        {"read, no right", FileOperation::Read, EACCES, ERROR_ACCESS_DENIED},
        {"rename, no right", FileOperation::Rename, EACCES, ERROR_ACCESS_DENIED},
    };
    // Performs one operation of the given kind on a file freshly filled with "data" and returns
    // whether it succeeded. The last error is left as that operation set it, since the loop checks
    // it after the call.
    auto attempt = [&](FileOperation operation) -> bool {
        TempHome::write(name, "data");
        if (operation == FileOperation::Create) {
            HANDLE file = openFile(name, GENERIC_WRITE, CREATE_ALWAYS);
            if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
            return file != INVALID_HANDLE_VALUE;
        }
        if (operation == FileOperation::Rename)
            return MoveFileExA(name.c_str(), home.file("renamed").c_str(), MOVEFILE_REPLACE_EXISTING);
        // Read, write and flush need an open file first. A fault counts only for its own kind, so
        // this open is not the one that fails.
        HANDLE file = openFile(name, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
        if (file == INVALID_HANDLE_VALUE) return false;
        char buffer[4];
        DWORD count = 0;
        BOOL ok = operation == FileOperation::Write ? WriteFile(file, "abc", 3, &count, nullptr)
                  : operation == FileOperation::Flush ? FlushFileBuffers(file)
                                                      : ReadFile(file, buffer, sizeof buffer, &count, nullptr);
        // Saved across CloseHandle, which may set an error of its own.
        DWORD error = GetLastError();
        CloseHandle(file);
        SetLastError(error);
        return ok != FALSE;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_hooks::failNextFileOperation(c.operation, c.error);
        EXPECT_FALSE(attempt(c.operation));
        EXPECT_EQ(GetLastError(), c.expected);
        // Has to come before the second attempt, which rewrites the file. For a create fault it
        // also shows that the failure came before CREATE_ALWAYS emptied the file.
        EXPECT_EQ(TempHome::contents(name), "data");  // the failed operation touched nothing
        EXPECT_TRUE(attempt(c.operation));             // used up: the next one goes through
    }
    // A skip lets that many operations through first.
    testing_hooks::failNextFileOperation(FileOperation::Create, ENOSPC, 1);
    // With a skip of 1 the first create passes and the second takes the fault.
    EXPECT_TRUE(attempt(FileOperation::Create));
    EXPECT_FALSE(attempt(FileOperation::Create));
    testing_hooks::failNextFileOperation(FileOperation::Create, ENOSPC);
    // Clearing drops a fault that is armed but unused, so the next create succeeds; TearDown
    // relies on this.
    testing_hooks::clearFileFaults();
    EXPECT_TRUE(attempt(FileOperation::Create));
}

}  // namespace
