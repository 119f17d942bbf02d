// The file commands when the disk or another copy of the program gets in the way: each row makes
// one create, write, flush, rename or read fail (or holds the file open as another copy would)
// while the user runs Save, Save As, Open, Revert or Open CSV File from the menu. Whatever fails,
// the graph file on the disk stays as it was byte for byte, the user is told which file, the
// path Save writes and the caption are what the command sets, and the folder holds no half-made
// file.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "document/file_commands.h"
#include "document/file_names.h"
#include "shell_fixture.h"
#include "tests/support/temp_home.h"

namespace shelltest {
namespace {

using testing_hooks::FileOperation;
namespace fs = std::filesystem;

constexpr int held = testing_hooks::heldByAnotherCopy;
constexpr char savedCaption[] = "Quorvantigraph-2.25 ";
constexpr char openedCaption[] = "Quorvant-2.25 ";

enum class Command { SaveHeldPath, SaveAskingName, SaveAsNewFile, SaveAsOverOldFile, Open, Revert, OpenCsv };

// How the file is kept from the program: by the fault hook, or by really holding it open with
// exclusive access, as a second running copy does.
enum class Blocker { Hook, OpenByAnotherCopy };

// What the user must be told.
enum class Message { CannotSave, CannotOpenGraph, CannotReadGraph, CannotOpenCsv, InUse };

struct Case {
    const char* what;
    Command command;
    Blocker blocker;
    FileOperation operation;  // for the hook
    int error;
    int skip;  // operations of that kind that still succeed first
    Message message;
};

const Case cases[] = {
    // Save to the path held: the old file, the new file beside it, its write, flush and rename.
    {"Save: the old file is held by another copy", Command::SaveHeldPath, Blocker::OpenByAnotherCopy, FileOperation::Create, 0, 0, Message::CannotSave},
    {"Save: the lock is taken (hook)", Command::SaveHeldPath, Blocker::Hook, FileOperation::Create, held, 0, Message::CannotSave},
    {"Save: no right to write the old file", Command::SaveHeldPath, Blocker::Hook, FileOperation::Create, EACCES, 0, Message::CannotSave},
    {"Save: the new file cannot be made", Command::SaveHeldPath, Blocker::Hook, FileOperation::Create, ENOSPC, 1, Message::CannotSave},
    {"Save: the disk fills while writing", Command::SaveHeldPath, Blocker::Hook, FileOperation::Write, ENOSPC, 0, Message::CannotSave},
    {"Save: the flush fails", Command::SaveHeldPath, Blocker::Hook, FileOperation::Flush, EIO, 0, Message::CannotSave},
    {"Save: the rename fails", Command::SaveHeldPath, Blocker::Hook, FileOperation::Rename, EACCES, 0, Message::CannotSave},
    // A first Save that asks for a name, and Save As, to a new name and over the old file.
    {"first Save: the disk fills", Command::SaveAskingName, Blocker::Hook, FileOperation::Write, ENOSPC, 0, Message::CannotSave},
    {"Save As new: no right to make the file", Command::SaveAsNewFile, Blocker::Hook, FileOperation::Create, EACCES, 1, Message::CannotSave},
    {"Save As new: the disk fills", Command::SaveAsNewFile, Blocker::Hook, FileOperation::Write, ENOSPC, 0, Message::CannotSave},
    {"Save As new: the rename fails", Command::SaveAsNewFile, Blocker::Hook, FileOperation::Rename, EIO, 0, Message::CannotSave},
    {"Save As over: held by another copy", Command::SaveAsOverOldFile, Blocker::OpenByAnotherCopy, FileOperation::Create, 0, 0, Message::CannotSave},
    {"Save As over: the flush fails", Command::SaveAsOverOldFile, Blocker::Hook, FileOperation::Flush, EIO, 0, Message::CannotSave},
    // Open and Revert: the file cannot be opened (it becomes the path Save creates), or a read fails.
    {"Open: held by another copy", Command::Open, Blocker::OpenByAnotherCopy, FileOperation::Create, 0, 0, Message::InUse},
    {"Open: no right to read", Command::Open, Blocker::Hook, FileOperation::Create, EACCES, 0, Message::CannotOpenGraph},
    {"Open: a read fails", Command::Open, Blocker::Hook, FileOperation::Read, EIO, 0, Message::CannotReadGraph},
    {"Revert: held by another copy", Command::Revert, Blocker::OpenByAnotherCopy, FileOperation::Create, 0, 0, Message::InUse},
    {"Revert: a read fails", Command::Revert, Blocker::Hook, FileOperation::Read, EIO, 0, Message::CannotReadGraph},
    // Open CSV File.
    {"Open CSV: held by another copy", Command::OpenCsv, Blocker::OpenByAnotherCopy, FileOperation::Create, 0, 0, Message::InUse},
    {"Open CSV: no right to read", Command::OpenCsv, Blocker::Hook, FileOperation::Create, EACCES, 0, Message::CannotOpenCsv},
    {"Open CSV: a read fails", Command::OpenCsv, Blocker::Hook, FileOperation::Read, EIO, 0, Message::CannotOpenCsv},
};

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileFaults : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        folder = home.file("Quorvant");
        fs::create_directories(folder);
        graph = folder + "/graph.qvt";
        csv = folder + "/data.csv";
        fresh = folder + "/new.qvt";
        earlier = folder + "/earlier.qvt";  // named by the caption, never on the disk
        testing_hooks::clearRecordedFileDialogs();

        // The old graph, saved by the program itself, and a CSV file.
        setField(SettingField::MainTitle, "Stored title");
        std::snprintf(currentFilePath, sizeof currentFilePath, "%s", graph.c_str());
        command(mainWindow, ID_FILE_SAVE);
        graphBytes = TempHome::contents(graph);
        ASSERT_NE(graphBytes.find("Main Title: Stored title$\r\n"), std::string::npos);
        TempHome::write(csv, "1,2\r\n3,4\r\n");
        startCounts = testing_hooks::liveCounts();
    }

    void TearDown() override {
        testing_hooks::clearFileFaults();
        testing_hooks::scriptFileDialog({});
        currentFilePath[0] = '\0';
        graphDialogName[0] = '\0';
        std::snprintf(csvDialogName, sizeof csvDialogName, "%s", "*.csv");
        MainWindowTest::TearDown();
    }

    // The window as the user left it before the command: edited settings, and the caption and
    // path of the file the command starts from.
    void prepare(Command which) {
        setField(SettingField::MainTitle, "Edited title");
        SetWindowTextA(settingControl(SettingField::FunctionText), "=x^3");
        openCommandHasRun = true;
        std::snprintf(graphDialogName, sizeof graphDialogName, "%s", graph.c_str());
        std::snprintf(csvDialogName, sizeof csvDialogName, "%s", csv.c_str());
        const std::string held = which == Command::SaveAskingName ? ""
                                 : which == Command::SaveHeldPath ? graph
                                                                  : earlier;
        std::snprintf(currentFilePath, sizeof currentFilePath, "%s", held.c_str());
        const std::string caption = held.empty() ? std::string("Quorvantigraph-2.25") : openedCaption + held;
        SetWindowTextA(mainWindow, caption.c_str());
        switch (which) {
        case Command::SaveAskingName:
        case Command::SaveAsNewFile: testing_hooks::scriptFileDialog({{false, fresh}}); break;
        case Command::SaveAsOverOldFile:
        case Command::Open: testing_hooks::scriptFileDialog({{false, graph}}); break;
        case Command::OpenCsv: testing_hooks::scriptFileDialog({{false, csv}}); break;
        default: testing_hooks::scriptFileDialog({}); break;
        }
        testing_hooks::clearRecordedMessageBoxes();
    }

    static int menuCommand(Command which) {
        switch (which) {
        case Command::SaveHeldPath:
        case Command::SaveAskingName: return ID_FILE_SAVE;
        case Command::SaveAsNewFile:
        case Command::SaveAsOverOldFile: return ID_FILE_SAVE_AS;
        case Command::Open: return ID_FILE_OPEN;
        case Command::Revert: return ID_FILE_REVERT;
        case Command::OpenCsv: return ID_FILE_OPEN_CSV;
        }
        return 0;
    }

    // The file the command reads or writes, which its message names.
    std::string target(Command which) const {
        switch (which) {
        case Command::SaveAskingName:
        case Command::SaveAsNewFile: return fresh;
        case Command::OpenCsv: return csv;
        default: return graph;
        }
    }

    static std::string messageFor(Message message, const std::string& name) {
        switch (message) {
        case Message::CannotSave: return "Can't save the file " + name + ". It may be open,\n\nor the folder may not be writable.";
        case Message::CannotOpenGraph:
            return "Can't open the file " + name + ". It may be open,\n\nor may not exist.  Create the file by using File > Save.";
        case Message::CannotReadGraph:
        case Message::CannotOpenCsv: return "Can't open the file " + name + ". It may be open,\n\nor may not exist.";
        case Message::InUse:
            return "Can't open the file " + name + ": it is in use by another program that is writing it.\n\nTry again once it has finished.";
        }
        return "";
    }

    static const char* titleFor(Message message) { return message == Message::CannotSave ? "Error-Save File" : "Error-Open File"; }

    // Where Save writes after the command, and the caption: a save that named a file keeps that
    // name and shows it; a graph file that cannot be opened becomes the path Save creates, with
    // the caption unchanged; anything else changes neither.
    std::string pathAfter(const Case& c) const {
        switch (c.command) {
        case Command::SaveHeldPath: return graph;
        case Command::SaveAskingName:
        case Command::SaveAsNewFile: return fresh;
        case Command::SaveAsOverOldFile: return graph;
        case Command::Open:
        case Command::Revert: return c.message == Message::CannotOpenGraph ? graph : earlier;
        case Command::OpenCsv: return earlier;
        }
        return "";
    }
    std::string captionAfter(const Case& c) const {
        switch (c.command) {
        case Command::SaveHeldPath: return openedCaption + graph;
        case Command::SaveAskingName:
        case Command::SaveAsNewFile: return savedCaption + fresh;
        case Command::SaveAsOverOldFile: return savedCaption + graph;
        default: return openedCaption + earlier;
        }
    }

    TempHome home;
    std::string folder, graph, csv, fresh, earlier, graphBytes;
    testing_hooks::LiveCounts startCounts;
};

TEST_F(FileFaults, AFailedSaveOrReadKeepsTheFilesSaysWhichAndLeavesNothingBehind) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare(c.command);
        HANDLE otherCopy = INVALID_HANDLE_VALUE;
        if (c.blocker == Blocker::OpenByAnotherCopy) {
            otherCopy = CreateFileA(target(c.command).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(otherCopy, INVALID_HANDLE_VALUE);
        } else {
            testing_hooks::failNextFileOperation(c.operation, c.error, c.skip);
        }

        ASSERT_TRUE(testing_hooks::chooseMenuItem(mainWindow, menuCommand(c.command)));

        if (otherCopy != INVALID_HANDLE_VALUE) CloseHandle(otherCopy);
        testing_hooks::clearFileFaults();
        EXPECT_EQ(TempHome::contents(graph), graphBytes) << "the graph file on the disk is untouched";
        EXPECT_EQ(TempHome::contents(csv), "1,2\r\n3,4\r\n");
        EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"data.csv", "graph.qvt"})) << "nothing half-made is left";
        const auto& boxes = testing_hooks::recordedMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].owner, nullptr);
        EXPECT_EQ(boxes[0].title, titleFor(c.message));
        EXPECT_EQ(boxes[0].text, messageFor(c.message, target(c.command)));
        EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_OK));
        EXPECT_EQ(std::string(currentFilePath), pathAfter(c));
        EXPECT_EQ(textOf(mainWindow), captionAfter(c));
        // A failed read changes no setting.
        EXPECT_EQ(textOf(settingControl(SettingField::MainTitle)), "Edited title");
        EXPECT_EQ(readSettingText(SettingField::FunctionText), "=x^3");
        EXPECT_EQ(testing_hooks::liveCounts(), startCounts) << "every handle the command took is given back";
    }
}

TEST_F(FileFaults, OnceTheFaultIsGoneTheSameCommandsSucceed) {
    // A failure holds nothing: the save and the import that failed go through at the next try.
    prepare(Command::SaveHeldPath);
    testing_hooks::failNextFileOperation(FileOperation::Write, ENOSPC);
    ASSERT_TRUE(testing_hooks::chooseMenuItem(mainWindow, ID_FILE_SAVE));
    EXPECT_EQ(TempHome::contents(graph), graphBytes);
    ASSERT_TRUE(testing_hooks::chooseMenuItem(mainWindow, ID_FILE_SAVE));
    EXPECT_NE(TempHome::contents(graph).find("Main Title: Edited title$\r\n"), std::string::npos);
    EXPECT_EQ(testing_hooks::recordedMessageBoxes().size(), 1u) << "only the failed save spoke";

    prepare(Command::OpenCsv);
    testing_hooks::failNextFileOperation(FileOperation::Read, EIO);
    ASSERT_TRUE(testing_hooks::chooseMenuItem(mainWindow, ID_FILE_OPEN_CSV));
    testing_hooks::scriptFileDialog({{false, csv}});
    ASSERT_TRUE(testing_hooks::chooseMenuItem(mainWindow, ID_FILE_OPEN_CSV));
    EXPECT_EQ(readSettingText(SettingField::FunctionText), "1,2\r\n3,4\r\n");
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"data.csv", "graph.qvt"}));
    EXPECT_EQ(testing_hooks::liveCounts(), startCounts);
}

TEST_F(FileFaults, AFailedSaveAtExitKeepsTheOldFileAndSaysSo) {
    // Yes to the save question while the disk is full: the program still ends, the old graph
    // stays as it was, and the user was told which file was not saved.
    prepare(Command::SaveHeldPath);
    testing_hooks::scriptMessageBoxAnswers({IDYES, IDOK});
    testing_hooks::failNextFileOperation(FileOperation::Write, ENOSPC);
    DestroyWindow(mainWindow);
    EXPECT_EQ(waitForQuit(), 0);
    EXPECT_EQ(TempHome::contents(graph), graphBytes);
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"data.csv", "graph.qvt"}));
    const auto& boxes = testing_hooks::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Quorvant-SaveFile?");
    EXPECT_EQ(boxes[1].title, "Error-Save File");
    EXPECT_EQ(boxes[1].text, messageFor(Message::CannotSave, graph));
    EXPECT_EQ(testing_hooks::liveCounts().openFiles, 0u);
}

}  // namespace
}  // namespace shelltest
