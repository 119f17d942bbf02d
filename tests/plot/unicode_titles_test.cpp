// Titles in any language survive saving, opening and drawing: the recorder logs the very bytes
// typed, and a real device draws the characters they mean.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "document/file_names.h"
#include "document/graph_file.h"
#include "document/graph_settings.h"
#include "expr/evaluator.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "plot/draw_graph.h"
#include "tests/support/settings_window.h"
#include "tests/support/temp_home.h"

namespace {

const char* const euroTitle = "Preis in \xe2\x82\xac";          // Preis in €
const char* const sizeTitle = "Gr\xc3\xb6\xc3\x9f" "e";         // Größe
const char* const temperatureTitle = "\xe6\xb8\xa9\xe5\xba\xa6";  // 温度

std::vector<std::string> drawnTexts() {
    HDC dc = testing_hooks::createRecorderDC({});
    drawGraph(dc, 1280, 960, false);
    std::vector<std::string> texts;
    for (const auto& call : testing_hooks::recordedGdiCallsNamed(dc, "TextOutA")) texts.push_back(call.string);
    testing_hooks::deleteRecorderDC(dc);
    return texts;
}

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& t : texts)
        if (t == text) return true;
    return false;
}

TEST(UnicodeTitles, SurviveSaveOpenAndDrawing) {
    TempHome home;
    testing_hooks::enableMessageBoxHook(true);
    HWND window = createSettingsWindow();
    SetWindowTextA(settingControl(SettingField::MainTitle), euroTitle);
    SetWindowTextA(settingControl(SettingField::YAxisTitle), sizeTitle);
    SetWindowTextA(settingControl(SettingField::XAxisTitle), temperatureTitle);
    std::snprintf(currentFilePath, sizeof currentFilePath, "%s", home.file("titles.qvt").c_str());
    ASSERT_TRUE(saveGraphFileReporting());
    DestroyWindow(window);

    window = createSettingsWindow();
    ASSERT_EQ(readGraphFile(window, home.file("titles.qvt").c_str()), GraphFileOutcome::Read);
    EXPECT_EQ(readSettingText(SettingField::MainTitle), euroTitle);
    const std::vector<std::string> texts = drawnTexts();
    EXPECT_TRUE(contains(texts, euroTitle));
    EXPECT_TRUE(contains(texts, sizeTitle));
    EXPECT_TRUE(contains(texts, temperatureTitle));
    EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());
    DestroyWindow(window);
    currentFilePath[0] = '\0';
    testing_hooks::enableMessageBoxHook(false);
}

int extentOf(HDC dc, const char* text) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    return size.cx;
}

TEST(UnicodeTitles, RealDevicesMeasureAndDrawCharactersNotBytes) {
    HDC dc = testing_hooks::createImageDC(300, 60);
    // The same euro sign in UTF-8 and as the Windows-1252 byte 0x80 is one character.
    EXPECT_EQ(extentOf(dc, "\xe2\x82\xac"), extentOf(dc, "\x80"));
    EXPECT_LT(extentOf(dc, "\xe2\x82\xac"), extentOf(dc, "\xc3\xa2\xc2\x82\xc2\xac"));  // its bytes as Latin-1
    EXPECT_GT(extentOf(dc, temperatureTitle), 0);

    TextOutA(dc, 10, 10, "\xe2\x82\xac", 3);
    const testing_hooks::ImagePixels utf8 = testing_hooks::imagePixels(dc);
    testing_hooks::deleteImageDC(dc);
    dc = testing_hooks::createImageDC(300, 60);
    TextOutA(dc, 10, 10, "\x80", 1);
    const testing_hooks::ImagePixels windows1252 = testing_hooks::imagePixels(dc);
    testing_hooks::deleteImageDC(dc);
    EXPECT_EQ(utf8.pixels, windows1252.pixels);
    int dark = 0;
    for (COLORREF pixel : utf8.pixels) dark += pixel != RGB(255, 255, 255);
    EXPECT_GT(dark, 0);
}

// The columns that hold dark pixels in the rows above the function text line: the main title.
std::pair<int, int> mainTitleColumns(const char* title) {
    HWND window = createSettingsWindow();
    SetWindowTextA(settingControl(SettingField::MainTitle), title);
    HDC dc = testing_hooks::createImageDC(1024, 768);
    drawGraph(dc, 1024, 768, false);
    const testing_hooks::ImagePixels image = testing_hooks::imagePixels(dc);
    testing_hooks::deleteImageDC(dc);
    DestroyWindow(window);
    int first = image.width, last = -1;
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) != RGB(255, 255, 255)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// A title with multi-byte characters is centred by the width it is drawn with, not by its byte
// count (which put "Ratio 1:2" with a euro sign and two CJK characters far left of the middle);
// an ASCII title keeps the position its character count gives, and asks for no measurement.
TEST(UnicodeTitles, AreCentredByTheirDrawnWidth) {
    testing_hooks::enableMessageBoxHook(true);
    for (const char* title : {"Ratio 1:2 \xe2\x82\xac \xe6\xb8\xa9\xe5\xba\xa6", euroTitle, "Ratio 1:2 plain"}) {
        const auto [first, last] = mainTitleColumns(title);
        ASSERT_LE(first, last) << title;
        EXPECT_NEAR((first + last) / 2.0, 512.0, 3.0) << title;
    }

    HWND window = createSettingsWindow();
    SetWindowTextA(settingControl(SettingField::MainTitle), "Plain title");
    HDC dc = testing_hooks::createRecorderDC({});
    drawGraph(dc, 1280, 960, false);
    EXPECT_TRUE(testing_hooks::recordedGdiCallsNamed(dc, "GetTextExtentPoint32A").empty());
    testing_hooks::deleteRecorderDC(dc);
    DestroyWindow(window);
    testing_hooks::enableMessageBoxHook(false);
}

}  // namespace
