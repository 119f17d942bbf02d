// openCsvFile: the file's bytes, up to the first zero byte, become the text of functionText.
// Nothing else changes: a multi-line control raises no change notification for a program text.
#include "document/csv_import.h"

#include <cstring>
#include <string>

#include "document/file_names.h"
#include "document/file_reading.h"
#include "document/file_texts.h"
#include "document/graph_settings.h"

void openCsvFile() {
    const std::string name = csvDialogName;
    std::string text;
    switch (readWholeFile(name.c_str(), csvImportSizeLimit, text)) {
    case FileReadOutcome::Read: break;
    case FileReadOutcome::CannotOpen:
    case FileReadOutcome::ReadFailed: {
        const std::string message = cannotOpenPrefix + name + cannotOpenSuffix;
        MessageBoxA(nullptr, message.c_str(), openErrorTitle, MB_OK);
        return;
    }
    case FileReadOutcome::TooLarge: {
        const std::string message = csvTooLargePrefix + name + csvTooLargeSuffix;
        MessageBoxA(nullptr, message.c_str(), openErrorTitle, MB_OK);
        return;
    }
    }
    SetWindowTextA(settingControl(SettingField::FunctionText), text.c_str());  // ends at a zero byte
}
