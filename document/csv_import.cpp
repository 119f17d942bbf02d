// openCsvFile: the file's bytes, up to the first zero byte, become the text of functionText.
// Nothing else changes: a multi-line control raises no change notification for a program text.
#include "document/csv_import.h"

#include <cstring>
#include <string>
#include <vector>

#include "document/file_names.h"
#include "document/file_reading.h"
#include "document/file_texts.h"
#include "document/graph_settings.h"

namespace {

// The text as the function or data input would hold it. On the way in a text can grow: the
// control holds every line break as CR LF, and 8-bit text that is not UTF-8 as UTF-8. It is
// measured in a hidden control of the input's kind, so the input itself is not touched.
std::string asTheInputHoldsIt(const std::string& text) {
    HWND input = settingControl(SettingField::FunctionText);
    HWND scratch = CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_MULTILINE, 0, 0, 0, 0, GetParent(input), nullptr,
                                   nullptr, nullptr);
    if (scratch == nullptr) return text;
    SetWindowTextA(scratch, text.c_str());
    std::vector<char> held(static_cast<size_t>(GetWindowTextLengthA(scratch)) + 1);
    int length = GetWindowTextA(scratch, held.data(), static_cast<int>(held.size()));
    DestroyWindow(scratch);
    return std::string(held.data(), static_cast<size_t>(length > 0 ? length : 0));
}

}  // namespace

void openCsvFile() {
    const std::string name = csvDialogName;
    std::string text;
    bool tooLarge = false;
    switch (readWholeFile(name.c_str(), csvImportSizeLimit, text)) {
    case FileReadOutcome::Read: break;
    case FileReadOutcome::CannotOpen:
    case FileReadOutcome::ReadFailed: {
        const std::string message = cannotOpenPrefix + name + cannotOpenSuffix;
        MessageBoxA(nullptr, message.c_str(), openErrorTitle, MB_OK);
        return;
    }
    case FileReadOutcome::InUse: {
        const std::string message = cannotOpenPrefix + name + fileInUseSuffix;
        MessageBoxA(nullptr, message.c_str(), openErrorTitle, MB_OK);
        return;
    }
    case FileReadOutcome::TooLarge: tooLarge = true; break;
    }
    if (!tooLarge) {
        text.resize(std::strlen(text.c_str()));  // the text ends at a zero byte
        // Plot measures what the input holds: a file that would grow past its limit there is
        // refused now, not imported only to be refused at the next Plot.
        tooLarge = !inputTextsFit(asTheInputHoldsIt(text), std::string());
    }
    if (tooLarge) {
        const std::string message = csvTooLargePrefix + name + csvTooLargeSuffix;
        MessageBoxA(nullptr, message.c_str(), openErrorTitle, MB_OK);
        return;
    }
    SetWindowTextA(settingControl(SettingField::FunctionText), text.c_str());
}
