// The ground for the tests that save, open and import files: the settings window as the program
// starts, a fresh home folder, and message boxes recorded instead of shown. Whatever a test
// leaves behind (a change hook, the current file's path) is cleared at its end.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "document/file_names.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/settings_window.h"
#include "tests/support/temp_home.h"

inline std::string windowText(HWND window) {
    char buffer[4096] = {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

class SettingsInTempHome : public ::testing::Test {
protected:
    void SetUp() override {
        window = createSettingsWindow();
        ASSERT_NE(window, nullptr);
        testing_hooks::enableMessageBoxHook(true);
        testing_hooks::clearRecordedMessageBoxes();
    }
    void TearDown() override {
        setSettingsChangeHook(nullptr);
        testing_hooks::enableMessageBoxHook(false);
        DestroyWindow(window);
        currentFilePath[0] = '\0';
    }

    TempHome home;
    HWND window = nullptr;
};
