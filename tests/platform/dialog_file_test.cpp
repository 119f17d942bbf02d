/*
 * Tests the file dialog calls without opening a window: a hook records each request and answers it
 * from a script, or as a cancel when none is scripted. The fixture points HOME at a folder named
 * after the process, because drive paths are turned into folders below HOME. Tests put a proposal
 * into the buffer that `ofn` points to, script the user's choice if they need one, make the call,
 * then read the record and the same buffer. The hook must be on and the script set before the
 * call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "window_test_support.h"

namespace {
using testing_hooks::FileDialogAnswer;

const char kGraphFilter[] = "Quorvant Files (*.qvt)\0*.qvt\0All Files (*.*)\0*.*\0";

class FileDialog : public ::testing::Test {
protected:
    void SetUp() override {
        home = std::filesystem::temp_directory_path() / ("qvt_dialog_home_" + std::to_string(getpid()));
        std::filesystem::create_directories(home);
        const char* old = std::getenv("HOME");
        savedHome = old ? old : "";
        setenv("HOME", home.c_str(), 1);
        testing_hooks::enableFileDialogHook(true);
        testing_hooks::clearRecordedFileDialogs();
        std::memset(name, 0, sizeof name);
        ofn = OPENFILENAMEA{};
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFilter = kGraphFilter;
        ofn.lpstrFile = name;
        ofn.nMaxFile = sizeof name;
        ofn.lpstrDefExt = "qvt";
    }
    void TearDown() override {
        // Answers a test left unused would otherwise be given to the next one.
        testing_hooks::scriptFileDialog({});
        testing_hooks::enableFileDialogHook(false);
        setenv("HOME", savedHome.c_str(), 1);
        std::filesystem::remove_all(home);
        window_test::cleanUp();
    }
    std::filesystem::path home;
    std::string savedHome;
    char name[512];
    OPENFILENAMEA ofn;
};

TEST_F(FileDialog, DrivePathsProposeAFolderUnderHome) {
    struct Case {
        const char* what;
        const char* proposal;
        const char* makeFolder;  // created before the dialog, or nullptr
        // For the second row neither Missing nor Deeper exists, so the dialog starts in HOME and
        // both folders move into the name. Quorvant, made for the first row, is still there for
        // the third.
        std::string folder;      // relative to HOME
        const char* startName;
    } cases[] = {
        {"folder exists", "C:\\Quorvant\\Graph1.qvt", "Quorvant", "/Quorvant", "Graph1.qvt"},
        {"folder missing: nearest existing one, the rest kept in the name", "C:\\Missing\\Deeper\\Graph1.qvt",
         nullptr, "", "Missing/Deeper/Graph1.qvt"},
        {"forward slashes and lower-case drive", "c:/Quorvant/x.qvt", "Quorvant", "/Quorvant", "x.qvt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.makeFolder) std::filesystem::create_directories(home / c.makeFolder);
        std::snprintf(name, sizeof name, "%s", c.proposal);
        EXPECT_FALSE(GetOpenFileNameA(&ofn)) << "no answer scripted: cancel";
        const auto& call = testing_hooks::recordedFileDialogs().back();
        EXPECT_EQ(call.proposedName, c.proposal);
        EXPECT_EQ(call.startDirectory, home.string() + c.folder);
        EXPECT_EQ(call.startName, c.startName);
    }
}

TEST_F(FileDialog, EachCallIsRecordedWithTitleFlagsFilterAndOwner) {
    HWND owner = window_test::makeWindow();
    ofn.hwndOwner = owner;
    ofn.lpstrTitle = "Save File As";
    ofn.Flags = OFN_OVERWRITEPROMPT;
    std::snprintf(name, sizeof name, "C:\\Quorvant\\Graph1.qvt");
    // With no answer scripted the call is cancelled; the result is ignored because only the record
    // matters here.
    GetSaveFileNameA(&ofn);
    ofn.lpstrTitle = "Open File";
    ofn.Flags = OFN_CREATEPROMPT;
    GetOpenFileNameA(&ofn);
    const auto& calls = testing_hooks::recordedFileDialogs();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].save);
    EXPECT_FALSE(calls[1].save);
    EXPECT_EQ(calls[0].owner, owner);
    EXPECT_EQ(calls[0].title, "Save File As");
    EXPECT_EQ(calls[0].flags, static_cast<DWORD>(OFN_OVERWRITEPROMPT));
    EXPECT_EQ(calls[1].flags, static_cast<DWORD>(OFN_CREATEPROMPT));
    // The record holds the filter split at its NULs, descriptions and patterns in turn, without
    // the empty string that ends the list.
    std::vector<std::string> filter{"Quorvant Files (*.qvt)", "*.qvt", "All Files (*.*)", "*.*"};
    EXPECT_EQ(calls[0].filter, filter);
    EXPECT_EQ(calls[0].defaultExtension, "qvt");
}

TEST_F(FileDialog, TheChosenPathComesBackNativeWithItsOffsets) {
    std::string chosen = home.string() + "/Quorvant/Graph2.qvt";
    // One answer per call, in order: the first chooses a path, the second cancels.
    testing_hooks::scriptFileDialog({FileDialogAnswer{false, chosen}, FileDialogAnswer{true, ""}});
    std::snprintf(name, sizeof name, "C:\\Quorvant\\Graph1.qvt");
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(std::string(name), chosen);
    // Both offsets count from the start of the buffer: to the file name after the last slash, and
    // to the extension after its dot.
    EXPECT_STREQ(name + ofn.nFileOffset, "Graph2.qvt");
    EXPECT_STREQ(name + ofn.nFileExtension, "qvt");
    EXPECT_FALSE(GetOpenFileNameA(&ofn)) << "cancelled";
    EXPECT_EQ(std::string(name), chosen) << "a cancelled dialog leaves the name";
}

TEST_F(FileDialog, APathLongerThanTheBufferIsRefused) {
    char small[16] = "*.csv";
    ofn.lpstrFile = small;
    // The scripted path needs 30 bytes with its terminator and the buffer has 16. The call fails
    // as a whole and leaves the proposal, rather than returning a cut path.
    ofn.nMaxFile = sizeof small;
    testing_hooks::scriptFileDialog({FileDialogAnswer{false, "/home/someone/a/long/path.csv"}});
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_STREQ(small, "*.csv");
    EXPECT_EQ(testing_hooks::recordedFileDialogs().back().startName, "*.csv");
}

TEST_F(FileDialog, AProposalWithoutFolderStartsWhereTheLastDialogEnded) {
    std::filesystem::create_directories(home / "data");
    std::string chosen = (home / "data" / "points.csv").string();
    testing_hooks::scriptFileDialog({FileDialogAnswer{false, chosen}});
    std::snprintf(name, sizeof name, "*.csv");
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    // The first call has replaced the pattern with a full path. Written again without a folder, it
    // leaves the start directory to be taken from the previous choice.
    std::snprintf(name, sizeof name, "*.csv");
    GetOpenFileNameA(&ofn);
    EXPECT_EQ(testing_hooks::recordedFileDialogs().back().startDirectory, (home / "data").string());
}

}  // namespace
