// The File menu's Open, Save, Save As, Revert and Open CSV File, the save question at exit and
// a graph file opened from the command line, with the file dialogs and message boxes scripted.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "document/file_commands.h"
#include "document/file_names.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using testing_hooks::FileDialogAnswer;
namespace fs = std::filesystem;

constexpr char kProposal[] = "C:\\Quorvant\\Graph1.qvt";
constexpr char kSavedCaption[] = "Quorvantigraph-2.25 ";
constexpr char kOpenedCaption[] = "Quorvant-2.25 ";

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int lineCount(const std::string& text) {
    int lines = 0;
    for (size_t at = text.find("$\r\n"); at != std::string::npos; at = text.find("$\r\n", at + 1)) ++lines;
    return lines;
}

class FileCommands : public MainWindowTest {
protected:
    void SetUp() override {
        home = fs::temp_directory_path() / ("qvt_file_commands_home_" + std::to_string(getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        const char* old = std::getenv("HOME");
        savedHome = old ? old : "";
        setenv("HOME", home.c_str(), 1);
        // As at program start.
        currentFilePath[0] = '\0';
        graphDialogName[0] = '\0';
        std::snprintf(csvDialogName, sizeof csvDialogName, "*.csv");
        openCommandHasRun = false;
        testing_hooks::enableFileDialogHook(true);
        testing_hooks::clearRecordedFileDialogs();
        testing_hooks::scriptFileDialog({});
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        testing_hooks::scriptFileDialog({});
        testing_hooks::enableFileDialogHook(false);
        setenv("HOME", savedHome.c_str(), 1);
        fs::remove_all(home);
    }

    std::string path(const char* relative) const { return (home / relative).string(); }
    void choose(std::vector<FileDialogAnswer> answers) { testing_hooks::scriptFileDialog(answers); }
    static FileDialogAnswer chosen(const std::string& file) { return FileDialogAnswer{false, file}; }
    static FileDialogAnswer cancelled() { return FileDialogAnswer{true, ""}; }
    const std::vector<testing_hooks::RecordedFileDialog>& dialogs() { return testing_hooks::recordedFileDialogs(); }
    const std::vector<testing_hooks::RecordedMessageBox>& boxes() { return testing_hooks::recordedMessageBoxes(); }

    // A graph file of the program's own making, with this title.
    void saveGraphTitled(const std::string& file, const char* title) {
        setField(SettingField::MainTitle, title);
        choose({chosen(file)});
        command(mainWindow, ID_FILE_SAVE_AS);
    }

    fs::path home;
    std::string savedHome;
};

TEST_F(FileCommands, TheDialogRecordsHaveTheirTitlesFiltersFlagsAndOwner) {
    choose({cancelled(), cancelled(), cancelled()});
    command(mainWindow, ID_FILE_OPEN);
    command(mainWindow, ID_FILE_SAVE_AS);
    command(mainWindow, ID_FILE_OPEN_CSV);
    ASSERT_EQ(dialogs().size(), 3u);
    const std::vector<std::string> graphFilter{"Quorvant Files (*.qvt)", "*.qvt", "All Files (*.*)", "*.*"};
    const std::vector<std::string> csvFilter{"Comma separated values files (*.csv)", "*.csv", "All Files (*.*)", "*.*"};
    struct Row {
        const char* what;
        bool save;
        const char* title;
        DWORD flags;
        const std::vector<std::string>* filter;
        const char* extension;
        const char* proposal;
    } rows[] = {
        {"Open", false, "Open File", OFN_CREATEPROMPT, &graphFilter, "qvt", kProposal},
        {"Save As", true, "Save File As", OFN_OVERWRITEPROMPT, &graphFilter, "qvt", kProposal},
        {"Open CSV File", false, "Open CSV File", OFN_CREATEPROMPT, &csvFilter, "csv", "*.csv"},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].what);
        EXPECT_EQ(dialogs()[i].owner, mainWindow);
        EXPECT_EQ(dialogs()[i].save, rows[i].save);
        EXPECT_EQ(dialogs()[i].title, rows[i].title);
        EXPECT_EQ(dialogs()[i].flags, rows[i].flags);
        EXPECT_EQ(dialogs()[i].filter, *rows[i].filter);
        EXPECT_EQ(dialogs()[i].filterIndex, 0u);
        EXPECT_EQ(dialogs()[i].defaultExtension, rows[i].extension);
        EXPECT_EQ(dialogs()[i].proposedName, rows[i].proposal);
    }
    EXPECT_EQ(graphFileDialog.lStructSize, 76u);
    EXPECT_EQ(graphFileDialog.nMaxFile, 512u);
    EXPECT_EQ(csvFileDialog.nMaxFile, 512u);
    EXPECT_EQ(graphFileDialog.lpstrInitialDir, nullptr);
}

TEST_F(FileCommands, FirstSaveProposesTheDefaultAndCreatesItsMissingFolder) {
    const std::string file = path("Quorvant/Graph1.qvt");
    choose({chosen(file)});
    command(mainWindow, ID_FILE_SAVE);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].title, "Save File As");
    EXPECT_EQ(dialogs()[0].startDirectory, home.string()) << "the dialog opens where a folder exists";
    EXPECT_EQ(dialogs()[0].startName, "Quorvant/Graph1.qvt") << "and proposes the path under it";
    EXPECT_EQ(std::string(currentFilePath), file);
    EXPECT_EQ(textOf(mainWindow), kSavedCaption + file);
    const std::string text = fileText(file);
    EXPECT_EQ(lineCount(text), 23);
    EXPECT_EQ(text.rfind("File Type: Quorvantigraph$\r\n", 0), 0u);
}

TEST_F(FileCommands, CancelledFirstSaveWritesNothingAndTheNextSaveAsksAgain) {
    choose({cancelled(), cancelled()});
    command(mainWindow, ID_FILE_SAVE);
    EXPECT_EQ(textOf(mainWindow), "Quorvantigraph-2.25");
    EXPECT_STREQ(currentFilePath, "");
    EXPECT_STREQ(graphDialogName, kProposal) << "the proposal stays in the dialog's buffer";
    command(mainWindow, ID_FILE_SAVE);
    EXPECT_EQ(dialogs().size(), 2u);
    EXPECT_TRUE(fs::is_empty(home));
}

TEST_F(FileCommands, SaveToThePathHeldReplacesTheFileWithoutAskingOrNewCaption) {
    const std::string file = path("kept.qvt");
    saveGraphTitled(file, "First");
    const std::string caption = textOf(mainWindow);
    setField(SettingField::MainTitle, "Second");
    command(mainWindow, ID_FILE_SAVE);
    EXPECT_EQ(dialogs().size(), 1u) << "no dialog for the path already held";
    EXPECT_EQ(textOf(mainWindow), caption);
    EXPECT_NE(fileText(file).find("Main Title: Second$"), std::string::npos);
}

TEST_F(FileCommands, CancelledSaveAsKeepsThePathTheCaptionAndTheFile) {
    const std::string file = path("first.qvt");
    saveGraphTitled(file, "First");
    const std::string before = fileText(file);
    setField(SettingField::MainTitle, "Changed");
    choose({cancelled()});
    command(mainWindow, ID_FILE_SAVE_AS);
    EXPECT_EQ(std::string(currentFilePath), file);
    EXPECT_EQ(textOf(mainWindow), kSavedCaption + file);
    EXPECT_EQ(fileText(file), before);
    command(mainWindow, ID_FILE_SAVE);
    EXPECT_NE(fileText(file).find("Main Title: Changed$"), std::string::npos) << "Save still writes the old path";
}

TEST_F(FileCommands, OpenProposesTheDefaultFirstThenTheNameLastChosen) {
    const std::string saved = path("saved.qvt");
    const std::string opened = path("opened.qvt");
    saveGraphTitled(saved, "Saved");
    saveGraphTitled(opened, "Opened");
    choose({cancelled(), chosen(saved), chosen(opened), cancelled()});
    command(mainWindow, ID_FILE_OPEN);  // the first Open, after two Save As: the default
    command(mainWindow, ID_FILE_OPEN);  // a cancelled Open left the default: still proposed
    command(mainWindow, ID_FILE_OPEN);  // the name chosen by the Open before
    choose({chosen(saved)});
    command(mainWindow, ID_FILE_SAVE_AS);  // Save As proposes the default, leaves its choice
    choose({cancelled()});
    command(mainWindow, ID_FILE_OPEN);
    ASSERT_EQ(dialogs().size(), 7u);
    EXPECT_EQ(dialogs()[2].proposedName, kProposal);
    EXPECT_EQ(dialogs()[3].proposedName, kProposal);
    EXPECT_EQ(dialogs()[4].proposedName, saved);
    EXPECT_EQ(dialogs()[5].proposedName, kProposal);
    EXPECT_EQ(dialogs()[6].proposedName, saved);
}

TEST_F(FileCommands, OpenReadsTheChosenFileAndRevertReadsItAgain) {
    const std::string file = path("graph.qvt");
    saveGraphTitled(file, "Stored Title");
    setField(SettingField::MainTitle, "Edited");
    choose({chosen(file)});
    command(mainWindow, ID_FILE_OPEN);
    EXPECT_EQ(textOf(settingControl(SettingField::MainTitle)), "Stored Title");
    EXPECT_EQ(textOf(mainWindow), kOpenedCaption + file);
    EXPECT_EQ(std::string(currentFilePath), file);

    setField(SettingField::MainTitle, "Edited again");
    command(mainWindow, ID_FILE_REVERT);
    EXPECT_EQ(textOf(settingControl(SettingField::MainTitle)), "Stored Title");
    EXPECT_EQ(dialogs().size(), 2u) << "Revert shows no dialog";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FileCommands, RevertRereadsTheNameLastChosenInASaveAsDialog) {
    const std::string file = path("saved.qvt");
    saveGraphTitled(file, "Saved");
    setField(SettingField::MainTitle, "Edited");
    command(mainWindow, ID_FILE_REVERT);
    EXPECT_EQ(textOf(settingControl(SettingField::MainTitle)), "Saved");
    EXPECT_EQ(textOf(mainWindow), kOpenedCaption + file);
}

TEST_F(FileCommands, RevertOnAFreshStartSaysItCannotOpenTheEmptyName) {
    command(mainWindow, ID_FILE_REVERT);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Error-Open File");
    EXPECT_EQ(boxes()[0].text,
              "Can't open the file . It may be open,\n\nor may not exist.  Create the file by using File > Save.");
    EXPECT_EQ(boxes()[0].owner, nullptr);
    EXPECT_EQ(textOf(mainWindow), "Quorvantigraph-2.25");
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(FileCommands, OpenOfANewNameSaysSoAndTheNextSaveCreatesThatFile) {
    const std::string file = path("new.qvt");
    choose({chosen(file)});
    command(mainWindow, ID_FILE_OPEN);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Error-Open File");
    EXPECT_EQ(boxes()[0].text,
              "Can't open the file " + file + ". It may be open,\n\nor may not exist.  Create the file by using File > Save.");
    EXPECT_EQ(textOf(mainWindow), "Quorvantigraph-2.25");
    EXPECT_EQ(std::string(currentFilePath), file);
    command(mainWindow, ID_FILE_SAVE);
    EXPECT_EQ(dialogs().size(), 1u) << "Save writes the name Open left, without asking";
    EXPECT_EQ(lineCount(fileText(file)), 23);
    EXPECT_EQ(textOf(mainWindow), "Quorvantigraph-2.25");
}

TEST_F(FileCommands, ExitQuestionNoEndsWithoutWritingAndYesRunsTheSaveFlow) {
    struct Case {
        const char* what;
        int answer;
        bool pathHeld;
        bool dialogAnswered;  // the Save As dialog, when Yes needs a name
        bool written;
    } cases[] = {
        {"No: nothing written", IDNO, true, false, false},
        {"Yes with a path: saved there, no dialog", IDYES, true, false, true},
        {"Yes without a path, dialog cancelled: nothing written", IDYES, false, false, false},
        {"Yes without a path, name chosen: saved there", IDYES, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!IsWindow(mainWindow)) {
            mainWindow = createMainWindow(instance());
        }
        const std::string file = path("exit.qvt");
        fs::remove(file);
        if (c.pathHeld) {
            std::snprintf(currentFilePath, sizeof currentFilePath, "%s", file.c_str());
        } else {
            currentFilePath[0] = '\0';
        }
        testing_hooks::clearRecordedFileDialogs();
        choose({c.dialogAnswered ? chosen(file) : cancelled()});
        testing_hooks::clearRecordedMessageBoxes();
        testing_hooks::scriptMessageBoxAnswers({c.answer});
        DestroyWindow(mainWindow);
        EXPECT_EQ(waitForQuit(), 0) << "the program ends whatever the answer";
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].title, "Quorvant-SaveFile?");
        EXPECT_EQ(boxes()[0].text, "Do you want to save present graph?");
        EXPECT_EQ(boxes()[0].flags, static_cast<UINT>(MB_YESNO));
        EXPECT_EQ(boxes()[0].owner, nullptr);
        EXPECT_EQ(dialogs().size(), c.answer == IDYES && !c.pathHeld ? 1u : 0u);
        EXPECT_EQ(fs::exists(file), c.written);
        if (c.written) {
            EXPECT_EQ(lineCount(fileText(file)), 23);
        }
    }
}

TEST_F(FileCommands, CsvImportLeavesThePathSoSaveNeverWritesTheCsvFile) {
    const std::string graph = path("graph.qvt");
    const std::string csv = path("points.csv");
    std::ofstream(csv, std::ios::binary) << "1,2\r\n3,4\r\n";
    saveGraphTitled(graph, "Graph");
    const std::string caption = textOf(mainWindow);
    choose({chosen(csv)});
    command(mainWindow, ID_FILE_OPEN_CSV);
    EXPECT_EQ(textOf(settingControl(SettingField::FunctionText)), "1,2\r\n3,4\r\n");
    EXPECT_EQ(std::string(currentFilePath), graph);
    EXPECT_EQ(textOf(mainWindow), caption);
    command(mainWindow, ID_FILE_SAVE);
    EXPECT_EQ(fileText(csv), "1,2\r\n3,4\r\n");
    EXPECT_NE(fileText(graph).find("Function/Data: 1,2\r\n3,4\r\n$"), std::string::npos);
}

TEST_F(FileCommands, CsvImportOnAFreshStartLeavesSaveAskingForAName) {
    const std::string csv = path("points.csv");
    std::ofstream(csv, std::ios::binary) << "5,6";
    choose({chosen(csv), cancelled(), cancelled()});
    command(mainWindow, ID_FILE_OPEN_CSV);
    command(mainWindow, ID_FILE_SAVE);
    command(mainWindow, ID_FILE_OPEN_CSV);
    ASSERT_EQ(dialogs().size(), 3u);
    EXPECT_EQ(dialogs()[1].title, "Save File As") << "no path held: Save asks";
    EXPECT_EQ(dialogs()[1].proposedName, kProposal);
    EXPECT_EQ(dialogs()[2].proposedName, csv) << "the CSV dialog proposes the file chosen before";
    EXPECT_EQ(fileText(csv), "5,6");
    EXPECT_EQ(textOf(mainWindow), "Quorvantigraph-2.25");
}

TEST_F(FileCommands, AFileNamedOnTheCommandLineOpensAsFileOpenWould) {
    const std::string file = path("start.qvt");
    saveGraphTitled(file, "From Outside");
    setField(SettingField::MainTitle, "Edited");
    currentFilePath[0] = '\0';
    graphDialogName[0] = '\0';
    openCommandHasRun = false;
    const fs::path previous = fs::current_path();
    fs::current_path(home);
    openGraphFileAtStart("start.qvt");  // a name relative to the current folder becomes a full path
    fs::current_path(previous);
    EXPECT_EQ(textOf(settingControl(SettingField::MainTitle)), "From Outside");
    EXPECT_EQ(std::string(graphDialogName), file);
    EXPECT_EQ(std::string(currentFilePath), file);
    EXPECT_EQ(textOf(mainWindow), kOpenedCaption + file);
    choose({cancelled()});
    command(mainWindow, ID_FILE_OPEN);
    EXPECT_EQ(dialogs().back().proposedName, file) << "it counts as the first Open";
}

TEST_F(FileCommands, ACommandLineFileThatCannotBeOpenedGivesTheOpenMessages) {
    const std::string missing = path("missing.qvt");
    openGraphFileAtStart(missing.c_str());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text,
              "Can't open the file " + missing + ". It may be open,\n\nor may not exist.  Create the file by using File > Save.");
    EXPECT_EQ(std::string(currentFilePath), missing);

    testing_hooks::clearRecordedMessageBoxes();
    currentFilePath[0] = '\0';
    const std::string tooLong = "/" + std::string(600, 'a') + ".qvt";
    openGraphFileAtStart(tooLong.c_str());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Error-Open File");
    EXPECT_EQ(boxes()[0].text, "The file name " + tooLong + " is too long: a graph file name holds at most 511 characters.");
    EXPECT_STREQ(currentFilePath, "") << "nothing is opened under a cut name";

    testing_hooks::clearRecordedMessageBoxes();
    openGraphFileAtStart("");
    openGraphFileAtStart(nullptr);
    EXPECT_TRUE(boxes().empty()) << "no name: nothing to open";
}

}  // namespace
}  // namespace shelltest
