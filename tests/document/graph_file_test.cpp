// The graph file: the exact text the writer makes, round trips of every field and switch, the
// graph types and their steps, the reader's refusals and messages, and the mends: texts with
// colons and "$", whole texts of any length, safe saves that never lose the old file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "document/file_names.h"
#include "document/graph_file.h"
#include "document/graph_settings.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/document/settings_in_temp_home.h"

namespace {

const char* const startFile =
    "File Type: Quorvantigraph$\r\n"
    "Main Title: X-Y Graph$\r\n"
    "Y-Axis Title: Y-Axis$\r\n"
    "Y-Min Value: -10$\r\n"
    "Y-Max Value: 10$\r\n"
    "Y-Steps: 4$\r\n"
    "X-Axis Title: X-Axis$\r\n"
    "X-Min Value: -10$\r\n"
    "X-Max Value: 10$\r\n"
    "X-Steps: 4$\r\n"
    "Parm-Min Value: 0$\r\n"
    "Parm-Max Value: 0$\r\n"
    "Parm-Steps: 0$\r\n"
    "k2: 0$\r\n"
    "k3: 0$\r\n"
    "k4: 0$\r\n"
    "Function/Data: Function=x^2-10$\r\n"
    "Comp. Function: $\r\n"
    "Degrees/Radians: Radians$\r\n"
    "Gridlines: Grid Lines Off$\r\n"
    "Auto Scale: Y Auto Scale OFF$\r\n"
    " Graph Type: Linear$\r\n"
    "Time Saved: $\r\n";

constexpr int fieldCount = static_cast<int>(SettingField::ComparisonText) + 1;

// Everything the file stores, read back from the controls, switches and time stamp.
struct Snapshot {
    std::vector<std::string> fields;
    std::string angleCaption, gridCaption, autoScaleCaption, typeLabel, yStepsLabel, xStepsLabel;
    int angle, grid, autoScale;
    GraphType type;
    std::string stamp;
    bool yMinEnabled;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot() {
    Snapshot s;
    for (int f = 0; f < fieldCount; ++f) s.fields.push_back(readSettingText(static_cast<SettingField>(f)));
    s.angleCaption = windowText(angleButtonHandle());
    s.gridCaption = windowText(gridButtonHandle());
    s.autoScaleCaption = windowText(autoScaleButtonHandle());
    s.typeLabel = windowText(graphTypeLabelHandle());
    s.yStepsLabel = windowText(yStepsLabelHandle());
    s.xStepsLabel = windowText(xStepsLabelHandle());
    s.angle = angleUnit, s.grid = gridLines, s.autoScale = yAutoScale, s.type = graphType;
    s.stamp = timeSaved;
    s.yMinEnabled = IsWindowEnabled(settingControl(SettingField::YMin)) != FALSE;
    return s;
}

void setField(SettingField field, const std::string& text) { SetWindowTextA(settingControl(field), text.c_str()); }

void setStamp(const char* text) { std::snprintf(timeSaved, sizeof timeSaved, "%s", text); }

// Stands in for the main window's change handling: every notification takes a new stamp.
void stampOnChange() { setStamp("changed"); }

class GraphFile : public SettingsInTempHome {
protected:
    void SetUp() override {
        SettingsInTempHome::SetUp();
        currentFilePath[0] = '\0';
        path = home.file("graph.qvt");
    }
    void TearDown() override {
        testing_hooks::clearFileFaults();
        SettingsInTempHome::TearDown();
    }
    void saveTo(const std::string& name) {
        std::snprintf(currentFilePath, sizeof currentFilePath, "%s", name.c_str());
        saveGraphFile();
    }
    // Settings at start again, in a new window, as a fresh program would have them.
    void freshSettings() {
        DestroyWindow(window);
        window = createSettingsWindow();
    }
    std::vector<testing_hooks::RecordedMessageBox> boxes() { return testing_hooks::recordedMessageBoxes(); }

    std::string path;
};

TEST_F(GraphFile, SettingsAtStartGiveTheTwentyThreeLinesByteForByte) {
    saveTo(path);
    EXPECT_EQ(TempHome::contents(path), startFile);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(GraphFile, EveryFieldAndSwitchSurvivesSaveAndOpen) {
    const std::vector<std::string> texts = {
        "Ratio 1:2 at 10:30",       // colons inside a value
        "Cost in $",                // a "$" at the end
        "-2.5e3", "1E3", "7", "Preis in \xe2\x82\xac", "0.001", "1e6", "12",
        "-3", "3", "6", "0.5", "$5 or 5$", "k4: 9",
        "f=sin(x)$\r\n// a comment ending in $\r\ng=x*2\r\n",  // a "$" that ends an inner line
        "1,2\r\n3,4\r\n@\r\n5,6",
    };
    for (int f = 0; f < fieldCount; ++f) setField(static_cast<SettingField>(f), texts[f]);
    setAngleUnit(1);
    setGridLines(1);
    setYAutoScale(1);
    setStamp("11/24/2008 1:07 PM");
    const Snapshot saved = snapshot();
    saveTo(path);

    freshSettings();
    ASSERT_EQ(readGraphFile(window, path.c_str()), GraphFileOutcome::Read);
    Snapshot read = snapshot();
    EXPECT_EQ(read.fields, saved.fields);
    EXPECT_EQ(read, saved);
    EXPECT_TRUE(boxes().empty());
    EXPECT_STREQ(currentFilePath, path.c_str());
    EXPECT_EQ(windowText(window), "Quorvant-2.25 " + path);
}

TEST_F(GraphFile, EachGraphTypeReopensWithItsLabelsAndStepsRule) {
    struct Case {
        const char* what;
        GraphType saved;
        GraphType read;
        const char* label;
        const char* ySteps;
        const char* xSteps;
        const char* yLabel;
        const char* xLabel;
    } cases[] = {
        {"Linear keeps its steps", GraphType::Linear, GraphType::Linear, " Graph Type: Linear", "3", "7", " Number Y Steps", " Number X Steps"},
        {"LogY: five Y labels a decade", GraphType::LogY, GraphType::LogY, " Graph Type: LogY (Semi)", "5", "7", " Labels/Decade", " Number X Steps"},
        {"LogX: five X labels a decade", GraphType::LogX, GraphType::LogX, " Graph Type: LogX", "3", "5", " Number Y Steps", " Labels/Decade"},
        {"Log-Log: both five", GraphType::LogLog, GraphType::LogLog, " Graph Type: Log-Log", "5", "5", " Labels/Decade", " Labels/Decade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshSettings();
        setGraphType(c.saved);
        setField(SettingField::YSteps, "3");
        setField(SettingField::XSteps, "7");
        saveTo(path);
        freshSettings();
        ASSERT_EQ(readGraphFile(window, path.c_str()), GraphFileOutcome::Read);
        EXPECT_EQ(graphType, c.read);
        EXPECT_EQ(windowText(graphTypeLabelHandle()), c.label);
        EXPECT_EQ(readSettingText(SettingField::YSteps), c.ySteps);
        EXPECT_EQ(readSettingText(SettingField::XSteps), c.xSteps);
        EXPECT_EQ(windowText(yStepsLabelHandle()), c.yLabel);
        EXPECT_EQ(windowText(xStepsLabelHandle()), c.xLabel);
    }
}

// The text with line `line` (1-based) replaced; the lines before it hold one line break each.
std::string withLine(std::string text, int line, const std::string& replacement) {
    size_t begin = 0;
    for (int i = 1; i < line; ++i) begin = text.find("\r\n", begin) + 2;
    size_t end = text.find("\r\n", begin) + 2;
    return text.substr(0, begin) + replacement + text.substr(end);
}

std::string startFileWith(int line, const std::string& replacement) { return withLine(startFile, line, replacement); }

TEST_F(GraphFile, SwitchAndTypeWordsMapAsTheReaderSays) {
    struct Case {
        const char* what;
        int line;
        const char* text;
        int angle, grid, autoScale;
        GraphType type;
        const char* caption;  // of the switch on that line, as read
    } cases[] = {
        {"Degrees", 19, "Degrees/Radians: Degrees$\r\n", 1, 0, 0, GraphType::Linear, "Degrees"},
        {"other angle word: Radians", 19, "Degrees/Radians: degrees$\r\n", 0, 0, 0, GraphType::Linear, "degrees"},
        {"grid on", 20, "Gridlines: Grid Lines On$\r\n", 0, 1, 0, GraphType::Linear, "Grid Lines On"},
        {"other grid word: on", 20, "Gridlines: none$\r\n", 0, 1, 0, GraphType::Linear, "none"},
        {"other auto scale word: on", 21, "Auto Scale: maybe$\r\n", 0, 0, 1, GraphType::Linear, "maybe"},
        {"Semi-Log is LogY", 22, " Graph Type: Semi-Log$\r\n", 0, 0, 0, GraphType::LogY, nullptr},
        {"LogY is LogY", 22, " Graph Type: LogY$\r\n", 0, 0, 0, GraphType::LogY, nullptr},
        {"any other word is Log-Log", 22, " Graph Type: Polar$\r\n", 0, 0, 0, GraphType::LogLog, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshSettings();
        TempHome::write(path, startFileWith(c.line, c.text));
        ASSERT_EQ(readGraphFile(window, path.c_str()), GraphFileOutcome::Read);
        EXPECT_EQ(angleUnit, c.angle);
        EXPECT_EQ(gridLines, c.grid);
        EXPECT_EQ(yAutoScale, c.autoScale);
        EXPECT_EQ(IsWindowEnabled(settingControl(SettingField::YMax)) != FALSE, c.autoScale == 0);
        EXPECT_EQ(graphType, c.type);
        HWND captioned = c.line == 19 ? angleButtonHandle() : c.line == 20 ? gridButtonHandle() : autoScaleButtonHandle();
        if (c.caption) {
            EXPECT_EQ(windowText(captioned), c.caption);
        }
    }
}

TEST_F(GraphFile, KeyTextsAreNeverCompared) {
    std::string text = startFile;
    for (const char* key : {"Main Title", "Y-Steps", "Function/Data", "Time Saved"}) {
        size_t at = text.find(key);
        text.replace(at, std::strlen(key), "Anything else");
    }
    TempHome::write(path, text);
    ASSERT_EQ(readGraphFile(window, path.c_str()), GraphFileOutcome::Read);
    EXPECT_EQ(readSettingText(SettingField::MainTitle), "X-Y Graph");
    EXPECT_EQ(readSettingText(SettingField::YSteps), "4");
    EXPECT_EQ(readSettingText(SettingField::FunctionText), "Function=x^2-10");
}

std::string repeated(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

TEST_F(GraphFile, RefusedFilesChangeNothingAndSayWhy) {
    const std::string textTooLarge =
        " is too large to open: the function or data input and the comparison function hold at most 65535 characters "
        "each.";
    std::string big(graphFileSizeLimit + 1, ' ');
    big.replace(0, std::strlen(startFile), startFile);
    const std::string name = path;
    struct Case {
        const char* what;
        std::string contents;
        const char* title;
        std::string text;
    } cases[] = {
        {"first value differs in case", startFileWith(1, "File Type: quorvantigraph$\r\n"), "File Open Error",
         name + ". is not a Quorvantigraph file type."},
        {"no colon at all", "just some text", "File Open Error", name + ". is not a Quorvantigraph file type."},
        {"empty file", "", "File Open Error", name + ". is not a Quorvantigraph file type."},
        {"ends before the 23rd value", std::string(startFile).substr(0, std::string(startFile).find(" Graph Type")),
         "File Open Error", name + " is incomplete: it ends before all the settings."},
        {"last value without its $", std::string(startFile).substr(0, std::strlen(startFile) - 3), "File Open Error",
         name + " is incomplete: it ends before all the settings."},
        {"a zero byte ends the text", std::string(startFile).insert(40, 1, '\0'), "File Open Error",
         name + " is incomplete: it ends before all the settings."},
        {"only the type line", "File Type: Quorvantigraph", "File Open Error",
         name + " is incomplete: it ends before all the settings."},
        {"larger than 16 MiB", big, "File Open Error", name + " is too large to be a Quorvantigraph file."},
        {"function text of 65536 characters", startFileWith(17, "Function/Data: " + std::string(65536, '1') + "$\r\n"),
         "File Open Error", name + textTooLarge},
        {"function text of 4 MiB", startFileWith(17, "Function/Data: f=" + std::string(4 << 20, '1') + "$\r\n"),
         "File Open Error", name + textTooLarge},
        {"macros make the function text too long",
         startFileWith(17, "Function/Data: sym a 1234567890 f=" + repeated("a+", 6000) + "1$\r\n"), "File Open Error",
         name + textTooLarge},
        {"comparison text of 65536 characters", startFileWith(18, "Comp. Function: " + std::string(65536, 'x') + "$\r\n"),
         "File Open Error", name + textTooLarge},
        {"comparison text whose line feeds the control doubles",
         startFileWith(18, "Comp. Function: " + std::string(65000, 'x') + std::string(500, '\n') + "$\r\n"),
         "File Open Error", name + textTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshSettings();
        setField(SettingField::MainTitle, "Mine");
        setStamp("1/3/2008 0:05 AM");
        SetWindowTextA(window, "Quorvantigraph-2.25 C:\\Quorvant\\Before.qvt");
        std::snprintf(currentFilePath, sizeof currentFilePath, "%s", "C:\\Quorvant\\Before.qvt");
        const Snapshot before = snapshot();
        TempHome::write(path, c.contents);
        testing_hooks::clearRecordedMessageBoxes();
        EXPECT_EQ(readGraphFile(window, path.c_str()), GraphFileOutcome::Refused);
        EXPECT_EQ(snapshot(), before);
        EXPECT_STREQ(currentFilePath, "C:\\Quorvant\\Before.qvt");
        EXPECT_EQ(windowText(window), "Quorvantigraph-2.25 C:\\Quorvant\\Before.qvt");
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].title, c.title);
        EXPECT_EQ(boxes()[0].text, c.text);
        EXPECT_EQ(boxes()[0].flags, static_cast<UINT>(MB_OK));
        EXPECT_EQ(boxes()[0].owner, nullptr);
    }
}

TEST_F(GraphFile, AFileThatCannotBeOpenedBecomesTheFileThatSaveCreates) {
    const std::string missing = home.file("Quorvant/New.qvt");
    setField(SettingField::MainTitle, "Kept");
    SetWindowTextA(window, "caption");
    const Snapshot before = snapshot();
    EXPECT_EQ(readGraphFile(window, missing.c_str()), GraphFileOutcome::CannotOpen);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(windowText(window), "caption");
    EXPECT_STREQ(currentFilePath, missing.c_str());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Error-Open File");
    EXPECT_EQ(boxes()[0].text, "Can't open the file " + missing +
                                   ". It may be open,\n\nor may not exist.  Create the file by using File > Save.");
    saveGraphFile();  // creates the folder, one level, and the file
    EXPECT_EQ(TempHome::contents(missing).substr(0, 28), "File Type: Quorvantigraph$\r\n");
}

TEST_F(GraphFile, AFileAnotherCopyIsWritingIsRefusedAsInUse) {
    saveTo(path);
    std::snprintf(currentFilePath, sizeof currentFilePath, "%s", "C:\\Quorvant\\Before.qvt");
    HANDLE held = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(readGraphFile(window, path.c_str()), GraphFileOutcome::Refused);
    CloseHandle(held);
    EXPECT_STREQ(currentFilePath, "C:\\Quorvant\\Before.qvt") << "not offered to Save as a new file";
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Error-Open File");
    EXPECT_EQ(boxes()[0].text, "Can't open the file " + path +
                                   ": it is in use by another program that is writing it.\n\nTry again once it has finished.");
    // A reader does not keep another reader out.
    HANDLE reading = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reading, INVALID_HANDLE_VALUE);
    EXPECT_EQ(readGraphFile(window, path.c_str()), GraphFileOutcome::Read);
    CloseHandle(reading);
}

TEST_F(GraphFile, AFileThatFailsToReadIsRefusedAndNotOfferedToSave) {
    saveTo(path);
    std::snprintf(currentFilePath, sizeof currentFilePath, "%s", "C:\\Quorvant\\Before.qvt");
    setField(SettingField::MainTitle, "Mine");
    testing_hooks::failNextFileOperation(testing_hooks::FileOperation::Read, EIO);
    EXPECT_EQ(readGraphFile(window, path.c_str()), GraphFileOutcome::Refused);
    EXPECT_EQ(readSettingText(SettingField::MainTitle), "Mine");
    EXPECT_STREQ(currentFilePath, "C:\\Quorvant\\Before.qvt");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Error-Open File");
    EXPECT_EQ(boxes()[0].text, "Can't open the file " + path + ". It may be open,\n\nor may not exist.");
}

TEST_F(GraphFile, TheStoredStampIsSetLastAndCutTo63Characters) {
    setSettingsChangeHook(stampOnChange);
    setField(SettingField::MainTitle, "typed");  // a text set in a single-line control takes a stamp
    ASSERT_STREQ(timeSaved, "changed");
    struct Case {
        const char* what;
        std::string stored;
        std::string expected;
    } cases[] = {
        {"a stamp", "1/3/2008 12:30 PM", "1/3/2008 12:30 PM"},
        {"an empty stamp", "", ""},
        {"a long stamp is cut", std::string(100, '7'), std::string(63, '7')},
        {"a cut never splits a character", std::string(62, 'a') + "\xe2\x82\xac", std::string(62, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome::write(path, startFileWith(23, "Time Saved: " + c.stored + "$\r\n"));
        setStamp("before");
        ASSERT_EQ(readGraphFile(window, path.c_str()), GraphFileOutcome::Read);
        EXPECT_EQ(std::string(timeSaved), c.expected);
    }
}

TEST_F(GraphFile, ValuesWithColonsAndDollarsReadBackUnchanged) {
    struct Case {
        const char* what;
        SettingField field;
        std::string text;
    } cases[] = {
        {"ratio in the title", SettingField::MainTitle, "Ratio 1:2"},
        {"clock time", SettingField::XAxisTitle, "Time 10:30:15"},
        {"a key-like title", SettingField::YAxisTitle, "Y-Min Value: 5$"},
        {"dollar inside", SettingField::XAxisTitle, "Cost in $ per unit"},
        {"dollar at the end", SettingField::YAxisTitle, "Cost in $"},
        {"dollars only", SettingField::MainTitle, "$$$"},
        {"function line ending in $", SettingField::FunctionText, "a=x$\r\nb=x^2"},
        {"function line ending in $ and a colon after", SettingField::FunctionText, "// in $\r\nf=x // note:x"},
        {"comparison ending in $", SettingField::ComparisonText, "x$"},
        {"function text ending in CR LF", SettingField::FunctionText, "x^2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshSettings();
        setField(c.field, c.text);
        const Snapshot saved = snapshot();
        saveTo(path);
        freshSettings();
        ASSERT_EQ(readGraphFile(window, path.c_str()), GraphFileOutcome::Read);
        EXPECT_EQ(readSettingText(c.field), c.text);
        EXPECT_EQ(snapshot(), saved);
    }
}

// A long text is kept whole as long as the plot driver takes it: here most of it is a comment.
TEST_F(GraphFile, LongTextsAreWrittenAndReadWhole) {
    std::string data = "/* a data set put aside\r\n";
    for (int i = 0; data.size() < 300000; ++i) data += std::to_string(i) + "," + std::to_string(i * i) + "\r\n";
    data += "*/1,1\r\n2,4";
    setField(SettingField::FunctionText, data);
    setField(SettingField::ComparisonText, std::string(40000, 'x'));
    saveTo(path);
    EXPECT_GT(TempHome::contents(path).size(), 340000u);  // past 31999 and 250000 bytes
    freshSettings();
    ASSERT_EQ(readGraphFile(window, path.c_str()), GraphFileOutcome::Read);
    EXPECT_EQ(readSettingText(SettingField::FunctionText), data);
    EXPECT_EQ(readSettingText(SettingField::ComparisonText), std::string(40000, 'x'));
    EXPECT_EQ(readSettingText(SettingField::ParmSteps), "0");  // the values after it in step
}

TEST_F(GraphFile, TextsAtTheLimitAreRead) {
    const std::string function = "{" + std::string(100000, 'c') + "}f=" + std::string(65533, '1');
    const std::string comparison(65535, 'x');
    TempHome::write(path, withLine(startFileWith(17, "Function/Data: " + function + "$\r\n"), 18,
                                   "Comp. Function: " + comparison + "$\r\n"));
    ASSERT_EQ(readGraphFile(window, path.c_str()), GraphFileOutcome::Read);
    EXPECT_EQ(readSettingText(SettingField::FunctionText), function);
    EXPECT_EQ(readSettingText(SettingField::ComparisonText), comparison);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(GraphFile, SingleLineTextsPast32767CharactersReadBackWhole) {
    const std::string title(40000, 't');
    std::string euros;
    for (int i = 0; i < 40000; ++i) euros += "\xe2\x82\xac";  // 40,000 characters in 120,000 bytes
    const std::string range = "1" + std::string(40000, '0');
    setField(SettingField::MainTitle, title);
    setField(SettingField::XAxisTitle, euros);
    setField(SettingField::XMax, range);
    ASSERT_EQ(readSettingText(SettingField::MainTitle), title) << "the control holds the whole text";
    saveTo(path);
    freshSettings();
    ASSERT_EQ(readGraphFile(window, path.c_str()), GraphFileOutcome::Read);
    EXPECT_TRUE(readSettingText(SettingField::MainTitle) == title);
    EXPECT_TRUE(readSettingText(SettingField::XAxisTitle) == euros);
    EXPECT_TRUE(readSettingText(SettingField::XMax) == range) << readSettingText(SettingField::XMax).size();
}

TEST_F(GraphFile, ASaveThatOpenWouldRefuseIsRefusedAndTheOldFileStays) {
    const std::string tooLarge = ". The graph would make a file larger than 16 MiB:\n\nFile > Open would not read it.";
    const std::string textTooLong =
        ". The function or data input, or the comparison function, holds more than 65535 characters:\n\n"
        "File > Open would not read the file.";
    const std::string withoutTitle = std::string(startFile).erase(std::string(startFile).find("X-Y Graph"), 9);
    struct Case {
        const char* what;
        SettingField field;
        std::string text;
        std::string why;
    } cases[] = {
        {"a title one byte past the file limit", SettingField::MainTitle,
         std::string(graphFileSizeLimit + 1 - withoutTitle.size(), 't'), tooLarge},
        {"a function text past what Plot takes", SettingField::FunctionText, "f=" + std::string(65534, '1'), textTooLong},
        {"a comparison text past what Plot takes", SettingField::ComparisonText, std::string(65536, 'x'), textTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshSettings();
        TempHome::write(path, "the old graph");
        setField(c.field, c.text);
        testing_hooks::clearRecordedMessageBoxes();
        std::snprintf(currentFilePath, sizeof currentFilePath, "%s", path.c_str());
        EXPECT_FALSE(saveGraphFileReporting());
        EXPECT_EQ(TempHome::contents(path), "the old graph");
        EXPECT_EQ(TempHome::filesBeside(home.path()), 1) << "no new file begun";
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].title, "Error-Save File");
        EXPECT_EQ(boxes()[0].text, "Can't save the file " + path + c.why);
        EXPECT_EQ(boxes()[0].flags, static_cast<UINT>(MB_OK));
    }
}

TEST_F(GraphFile, ASaveOfExactlyTheSizeOpenReadsReopens) {
    const std::string withoutTitle = std::string(startFile).erase(std::string(startFile).find("X-Y Graph"), 9);
    const std::string title(graphFileSizeLimit - withoutTitle.size(), 't');
    setField(SettingField::MainTitle, title);
    saveTo(path);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(TempHome::contents(path).size(), graphFileSizeLimit);
    freshSettings();
    ASSERT_EQ(readGraphFile(window, path.c_str()), GraphFileOutcome::Read);
    EXPECT_TRUE(readSettingText(SettingField::MainTitle) == title);
}

TEST_F(GraphFile, FilesWithLineFeedsOnlyStillRead) {
    std::string text = startFile;
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    TempHome::write(path, text);
    ASSERT_EQ(readGraphFile(window, path.c_str()), GraphFileOutcome::Read);
    EXPECT_EQ(readSettingText(SettingField::YAxisTitle), "Y-Axis");
    EXPECT_EQ(windowText(graphTypeLabelHandle()), " Graph Type: Linear");
}

TEST_F(GraphFile, AFailedSaveKeepsTheOldFileLeavesNothingBehindAndSaysSo) {
    using testing_hooks::FileOperation;
    struct Case {
        const char* what;
        FileOperation operation;
        int error;
        int skip;
    } cases[] = {
        {"the old file is held by another copy", FileOperation::Create, testing_hooks::heldByAnotherCopy, 0},
        {"no right to write the old file", FileOperation::Create, EACCES, 0},
        {"the new file cannot be made", FileOperation::Create, EACCES, 1},
        {"disk full while writing", FileOperation::Write, ENOSPC, 0},
        {"flush fails", FileOperation::Flush, EIO, 0},
        {"rename fails", FileOperation::Rename, EACCES, 0},
    };
    const std::string folder = home.path() + "/Quorvant";
    const std::string target = folder + "/Graph1.qvt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mkdir(folder.c_str(), 0777);
        TempHome::write(target, "the old graph");
        setField(SettingField::MainTitle, "New title");
        testing_hooks::clearRecordedMessageBoxes();
        testing_hooks::failNextFileOperation(c.operation, c.error, c.skip);
        std::snprintf(currentFilePath, sizeof currentFilePath, "%s", "C:\\Quorvant\\Graph1.qvt");
        EXPECT_FALSE(saveGraphFileReporting());
        testing_hooks::clearFileFaults();
        EXPECT_EQ(TempHome::contents(target), "the old graph");
        EXPECT_EQ(TempHome::filesBeside(folder), 1);
        EXPECT_STREQ(currentFilePath, "C:\\Quorvant\\Graph1.qvt");
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].owner, nullptr);
        EXPECT_EQ(boxes()[0].title, "Error-Save File");
        EXPECT_EQ(boxes()[0].text,
                  "Can't save the file C:\\Quorvant\\Graph1.qvt. It may be open,\n\nor the folder may not be writable.");
        EXPECT_EQ(boxes()[0].flags, static_cast<UINT>(MB_OK));
    }
    // And once nothing fails, the same save replaces the old file, leaving only it.
    testing_hooks::clearRecordedMessageBoxes();
    EXPECT_TRUE(saveGraphFileReporting());
    EXPECT_TRUE(boxes().empty());
    EXPECT_NE(TempHome::contents(target).find("Main Title: New title$\r\n"), std::string::npos);
    EXPECT_EQ(TempHome::filesBeside(folder), 1);
}

// Every name in a folder, hidden ones too, sorted.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string linkTarget(const std::string& link) {
    char target[4096];
    ssize_t length = readlink(link.c_str(), target, sizeof target);
    return length < 0 ? std::string() : std::string(target, static_cast<size_t>(length));
}

TEST_F(GraphFile, ASaveThroughALinkWritesTheFileItPointsToAndKeepsTheLink) {
    const std::string real = home.file("real"), links = home.file("links");
    ASSERT_EQ(mkdir(real.c_str(), 0777), 0);
    ASSERT_EQ(mkdir(links.c_str(), 0777), 0);
    TempHome::write(real + "/graph.qvt", "the old graph");
    chmod((real + "/graph.qvt").c_str(), 0640);
    ASSERT_EQ(symlink("../real/graph.qvt", (links + "/graph.qvt").c_str()), 0);  // relative
    ASSERT_EQ(symlink((links + "/graph.qvt").c_str(), (links + "/again.qvt").c_str()), 0);  // a link to a link
    ASSERT_EQ(symlink("../real/new.qvt", (links + "/new.qvt").c_str()), 0);  // to a file not there yet
    struct Case {
        const char* what;
        std::string saved, written;
    } cases[] = {
        {"a relative link", links + "/graph.qvt", real + "/graph.qvt"},
        {"a link to a link", links + "/again.qvt", real + "/graph.qvt"},
        {"a link to a new file", links + "/new.qvt", real + "/new.qvt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setField(SettingField::MainTitle, c.what);
        saveTo(c.saved);
        EXPECT_TRUE(boxes().empty());
        EXPECT_NE(TempHome::contents(c.written).find(std::string("Main Title: ") + c.what + "$"), std::string::npos);
        struct stat status {};
        ASSERT_EQ(lstat(c.saved.c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the link stays a link";
    }
    EXPECT_EQ(linkTarget(links + "/graph.qvt"), "../real/graph.qvt");
    EXPECT_EQ(namesIn(real), (std::vector<std::string>{"graph.qvt", "new.qvt"})) << "nothing half-made is left";
    EXPECT_EQ(namesIn(links), (std::vector<std::string>{"again.qvt", "graph.qvt", "new.qvt"}));
    struct stat status {};
    ASSERT_EQ(stat((real + "/graph.qvt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u) << "the file keeps its access rights";
}

TEST_F(GraphFile, ASaveOverWhatIsNoPlainFileIsRefusedAndChangesNothing) {
    const std::string fifo = home.file("pipe.qvt"), folder = home.file("folder.qvt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    ASSERT_EQ(symlink("/dev/null", home.file("null.qvt").c_str()), 0);
    ASSERT_EQ(symlink("pipe.qvt", home.file("to-pipe.qvt").c_str()), 0);
    ASSERT_EQ(symlink("loop.qvt", home.file("loop.qvt").c_str()), 0);
    for (const char* name : {"pipe.qvt", "folder.qvt", "null.qvt", "to-pipe.qvt", "loop.qvt"}) {
        SCOPED_TRACE(name);
        testing_hooks::clearRecordedMessageBoxes();
        saveTo(home.file(name));
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].title, "Error-Save File");
    }
    struct stat status {};
    ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    ASSERT_EQ(stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_EQ(namesIn(home.path()),
              (std::vector<std::string>{"folder.qvt", "loop.qvt", "null.qvt", "pipe.qvt", "to-pipe.qvt"}));
}

// Stands for another program that renames the folder while a save is under way.
std::string movingFrom, movingTo;
void moveTheFolder() { ASSERT_EQ(rename(movingFrom.c_str(), movingTo.c_str()), 0); }

TEST_F(GraphFile, AFolderMovedDuringASaveGetsTheWholeFileOrKeepsTheOldAndNothingElse) {
    using testing_hooks::FileOperation;
    struct Case {
        const char* what;
        FileOperation movedBefore;
        bool renameFails;
        bool saved;
    } cases[] = {
        {"moved before the new file is made", FileOperation::Create, false, true},
        {"moved between the flush and the rename", FileOperation::Rename, false, true},
        {"moved, then the rename fails", FileOperation::Rename, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        movingFrom = home.file("Quorvant"), movingTo = home.file("Moved");
        std::filesystem::remove_all(movingTo);
        ASSERT_EQ(mkdir(movingFrom.c_str(), 0777), 0);
        TempHome::write(movingFrom + "/graph.qvt", "the old graph");
        setField(SettingField::MainTitle, "New title");
        testing_hooks::clearRecordedMessageBoxes();
        std::snprintf(currentFilePath, sizeof currentFilePath, "%s", (movingFrom + "/graph.qvt").c_str());
        testing_hooks::runBeforeNextFileOperation(c.movedBefore, moveTheFolder);
        if (c.renameFails) testing_hooks::failNextFileOperation(FileOperation::Rename, EIO);
        EXPECT_EQ(saveGraphFileReporting(), c.saved);
        testing_hooks::clearFileFaults();
        EXPECT_EQ(boxes().size(), c.saved ? 0u : 1u);
        EXPECT_EQ(namesIn(movingTo), std::vector<std::string>{"graph.qvt"}) << "no temporary file in the moved folder";
        const std::string text = TempHome::contents(movingTo + "/graph.qvt");
        EXPECT_EQ(text.find("Main Title: New title$") != std::string::npos, c.saved);
        EXPECT_EQ(text == "the old graph", !c.saved);
        EXPECT_FALSE(std::filesystem::exists(movingFrom)) << "nothing made where the folder was";
    }
}

TEST_F(GraphFile, TheFirstSaveMakesItsFolderAndAMissingDriveFails) {
    std::snprintf(currentFilePath, sizeof currentFilePath, "%s", "C:\\Quorvant\\Graph1.qvt");
    EXPECT_TRUE(saveGraphFileReporting());
    EXPECT_EQ(TempHome::contents(home.file("Quorvant/Graph1.qvt")), startFile);
    std::snprintf(currentFilePath, sizeof currentFilePath, "%s", "C:\\No\\Such\\Graph1.qvt");
    EXPECT_FALSE(saveGraphFileReporting());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Error-Save File");
}

TEST_F(GraphFile, AWindows1252FileReadsAsTheCharactersItMeant) {
    // "Größe" and "Preis in €" as a Windows-1252 system writes them.
    std::string text = startFileWith(2, "Main Title: Gr\xf6\xdf" "e$\r\n");
    text = text.replace(text.find("Y-Axis$"), 7, "Preis in \x80$");
    TempHome::write(path, text);
    ASSERT_EQ(readGraphFile(window, path.c_str()), GraphFileOutcome::Read);
    EXPECT_EQ(readSettingText(SettingField::MainTitle), "Gr\xc3\xb6\xc3\x9f" "e");
    EXPECT_EQ(readSettingText(SettingField::YAxisTitle), "Preis in \xe2\x82\xac");
    // Saved again, the file holds the same characters in UTF-8.
    saveTo(path);
    EXPECT_NE(TempHome::contents(path).find("Main Title: Gr\xc3\xb6\xc3\x9f" "e$\r\n"), std::string::npos);
}

}  // namespace
