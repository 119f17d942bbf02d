// The fixture most drawing and reading tests start from: the settings window made, message boxes
// answered and recorded by the test hook, and the error flag cleared at the end.
#pragma once

#include <gtest/gtest.h>

#include "expr/evaluator.h"
#include "platform/testing.h"
#include "tests/support/settings_window.h"

struct SettingsWindowTest : ::testing::Test {
    HWND window = nullptr;

    void SetUp() override {
        window = createSettingsWindow();
        ASSERT_NE(window, nullptr);
        testing_hooks::enableMessageBoxHook(true);
        testing_hooks::clearRecordedMessageBoxes();
    }
    void TearDown() override {
        testing_hooks::enableMessageBoxHook(false);
        errorReported = 0;
        DestroyWindow(window);
    }
};
