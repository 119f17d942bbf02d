// Test hooks for modal dialogs: scripted answers, and a record of every call.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"

namespace testing_hooks {

struct RecordedMessageBox {
    HWND owner;
    std::string title;
    std::string text;
    UINT flags;
};

// While enabled, MessageBoxA shows nothing: it records the call and returns the next scripted
// answer, or when none is left, IDOK for MB_OK boxes and IDNO for questions.
void enableMessageBoxHook(bool on);
void scriptMessageBoxAnswers(const std::vector<int>& answers);
const std::vector<RecordedMessageBox>& recordedMessageBoxes();
void clearRecordedMessageBoxes();

}  // namespace testing_hooks

// Window input and inspection hooks live beside these.
#include "platform/testing_window.h"
