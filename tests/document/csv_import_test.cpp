// CSV import: the file's text goes unchanged into the function or data input, up to 65535 bytes
// and a zero byte; everything else stays as it was, also when the file is refused.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "document/csv_import.h"
#include "document/file_names.h"
#include "document/graph_settings.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/document/settings_in_temp_home.h"

namespace {

// `count` lines of digits, each ended by `lineEnd`, with `digits` digits in all.
std::string linesOf(size_t digits, size_t count, const std::string& lineEnd) {
    std::string text;
    for (size_t line = 0; line < count; ++line) {
        text.append(digits / count + (line < digits % count ? 1 : 0), '5');
        text += lineEnd;
    }
    return text;
}

void stampOnChange() { std::snprintf(timeSaved, sizeof timeSaved, "%s", "changed"); }

class CsvImport : public SettingsInTempHome {
protected:
    void SetUp() override {
        SettingsInTempHome::SetUp();
        name = home.file("data.csv");
        std::snprintf(csvDialogName, sizeof csvDialogName, "%s", name.c_str());
        std::snprintf(currentFilePath, sizeof currentFilePath, "%s", "C:\\Quorvant\\Graph1.qvt");
        std::snprintf(timeSaved, sizeof timeSaved, "%s", "1/3/2008 0:05 AM");
        SetWindowTextA(settingControl(SettingField::ComparisonText), "x^3");
        SetWindowTextA(window, "Quorvantigraph-2.25 C:\\Quorvant\\Graph1.qvt");
        EnableWindow(plotButtonHandle(), FALSE);  // as while a graph window is open
        setSettingsChangeHook(stampOnChange);
    }
    void TearDown() override {
        SettingsInTempHome::TearDown();
        std::snprintf(csvDialogName, sizeof csvDialogName, "%s", "*.csv");
    }
    // Whatever the import must leave alone.
    void expectTheRestUnchanged() {
        EXPECT_EQ(readSettingText(SettingField::ComparisonText), "x^3");
        EXPECT_EQ(readSettingText(SettingField::MainTitle), "X-Y Graph");
        EXPECT_STREQ(timeSaved, "1/3/2008 0:05 AM");
        EXPECT_STREQ(currentFilePath, "C:\\Quorvant\\Graph1.qvt");
        EXPECT_EQ(windowText(window), "Quorvantigraph-2.25 C:\\Quorvant\\Graph1.qvt");
        EXPECT_FALSE(IsWindowEnabled(plotButtonHandle()));
    }
    std::string name;
};

TEST_F(CsvImport, TheFileTextGoesUnchangedIntoTheInput) {
    struct Case {
        const char* what;
        std::string contents;
        std::string input;
    } cases[] = {
        {"two pairs with CR LF", "1,2\r\n3,4\r\n", "1,2\r\n3,4\r\n"},
        {"text other than numbers", "x,y\r\nabc;def\r\n", "x,y\r\nabc;def\r\n"},
        {"empty file", "", ""},
        {"a zero byte ends the text", std::string("1,2\r\n\0" "3,4", 9), "1,2\r\n"},
        {"UTF-8 header", "Preis in \xe2\x82\xac,Gr\xc3\xb6\xc3\x9f" "e\r\n1,2", "Preis in \xe2\x82\xac,Gr\xc3\xb6\xc3\x9f" "e\r\n1,2"},
        {"Windows-1252 header", "Preis in \x80\r\n1,2", "Preis in \xe2\x82\xac\r\n1,2"},
        {"exactly 65535 bytes", std::string(65535, '7'), std::string(65535, '7')},
        {"LF lines that reach the limit exactly as CR LF", linesOf(65535 - 1000 * 2, 1000, "\n"),
         linesOf(65535 - 1000 * 2, 1000, "\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWindowTextA(settingControl(SettingField::FunctionText), "Function=x^2-10");
        TempHome::write(name, c.contents);
        testing_hooks::clearRecordedMessageBoxes();
        openCsvFile();
        EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());
        const std::string input = readSettingText(SettingField::FunctionText);
        EXPECT_TRUE(input == c.input) << input.size() << " characters for " << c.input.size();
        expectTheRestUnchanged();
    }
}

TEST_F(CsvImport, RefusedFilesLeaveTheInputAndSayWhy) {
    const std::string cannotOpen = "Can't open the file " + name + ". It may be open,\n\nor may not exist.";
    const std::string tooLarge = "The file " + name + " is too large to import: the input holds at most 65535 characters.";
    struct Case {
        const char* what;
        bool exists;
        bool held;
        std::string contents;
        std::string text;
    } cases[] = {
        {"missing file", false, false, "", cannotOpen},
        {"held by another copy", true, true, std::string(10, '1'),
         "Can't open the file " + name + ": it is in use by another program that is writing it.\n\nTry again once it has finished."},
        {"one byte too many", true, false, std::string(65536, '1'), tooLarge},
        // The input holds each line break as CR LF: 64,270 bytes in 5,200 lines become 69,470.
        {"LF lines that grow past the limit as CR LF", true, false, linesOf(64270 - 5200, 5200, "\n"), tooLarge},
        {"one character past the limit as CR LF", true, false, linesOf(65536 - 1000 * 2, 1000, "\n"), tooLarge},
        {"lone CR line breaks that grow past the limit", true, false, linesOf(58000, 6000, "\r"), tooLarge},
        // Windows-1252 text is held as UTF-8: each accented letter takes two bytes there.
        {"Windows-1252 letters that grow past the limit as UTF-8", true, false,
         std::string(64000, '1') + std::string(1000, '\xe9'), tooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWindowTextA(settingControl(SettingField::FunctionText), "kept");
        std::remove(name.c_str());
        if (c.exists) TempHome::write(name, c.contents);
        HANDLE held = c.held ? CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                             : INVALID_HANDLE_VALUE;
        testing_hooks::clearRecordedMessageBoxes();
        openCsvFile();
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        EXPECT_TRUE(readSettingText(SettingField::FunctionText) == "kept");
        expectTheRestUnchanged();
        const auto& boxes = testing_hooks::recordedMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].owner, nullptr);
        EXPECT_EQ(boxes[0].title, "Error-Open File");
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_OK));
    }
}

TEST_F(CsvImport, AFailedReadLeavesTheInput) {
    TempHome::write(name, "1,2");
    SetWindowTextA(settingControl(SettingField::FunctionText), "kept");
    testing_hooks::failNextFileOperation(testing_hooks::FileOperation::Read, EIO);
    openCsvFile();
    testing_hooks::clearFileFaults();
    EXPECT_EQ(readSettingText(SettingField::FunctionText), "kept");
    ASSERT_EQ(testing_hooks::recordedMessageBoxes().size(), 1u);
    EXPECT_EQ(testing_hooks::recordedMessageBoxes()[0].title, "Error-Open File");
}

}  // namespace
