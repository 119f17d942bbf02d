// Feeds arbitrary bytes to CSV import as File, Open CSV File does: the bytes become a file on
// the disk, openCsvFile copies it into the function or data input of the hidden settings
// window, and drawGraph draws the imported text onto the recorder DC (data pairs, or whatever
// the text turns out to be). Every input starts from the settings as the program starts them.
// What must hold:
// - no crash, hang or access out of bounds in reading, setting the control or drawing;
// - the input holds the file's text up to its first zero byte, exactly when that text is
//   valid UTF-8 with every line break a "\r\n" pair (other bytes are read as Windows-1252 and
//   lone breaks become pairs, which the multi-line control keeps);
// - nothing else changes: the other fields, the switches, the time stamp and currentFilePath;
// - on the recorder every pen and font is released, no call gets a bad handle, and the entry
//   pen is selected again.
#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "document/csv_import.h"
#include "document/file_names.h"
#include "document/graph_settings.h"
#include "document/setting_controls.h"
#include "expr/evaluator.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "plot/draw_graph.h"
#include "fuzz/support/fuzz_harness.h"
#include "tests/support/settings_window.h"

namespace {

using fuzz_harness::fail;

constexpr int fieldCount = static_cast<int>(SettingField::ComparisonText) + 1;
constexpr char startStamp[] = "12/22/2026 6:00 AM";
constexpr char startPath[] = "C:\\Quorvant\\Graph1.qvt";

HWND mainWindow = nullptr;
std::string folder;

void startSettings() {
    fuzz_harness::startSettings();
    std::snprintf(timeSaved, sizeof timeSaved, "%s", startStamp);
    std::snprintf(currentFilePath, sizeof currentFilePath, "%s", startPath);
}

// Whether the bytes are valid UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool validUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        unsigned min = 0, code = 0;
        if (lead < 0x80) extra = 0, code = lead;
        else if ((lead & 0xE0) == 0xC0) extra = 1, code = lead & 0x1F, min = 0x80;
        else if ((lead & 0xF0) == 0xE0) extra = 2, code = lead & 0x0F, min = 0x800;
        else if ((lead & 0xF8) == 0xF0) extra = 3, code = lead & 0x07, min = 0x10000;
        else return false;
        if (extra > 0 && i + static_cast<size_t>(extra) >= text.size()) return false;  // cut short
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

bool onlyPairedLineBreaks(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    }
    return true;
}

}  // namespace

// Qt and fontconfig keep their font caches to the end of the process, which the leak checker
// would report after every run; memory errors are still caught.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_harness::harnessName = "csv_import_fuzz";
    folder = fuzz_harness::makeScratchFolder("qvt-csv-fuzz", {"input.csv"});
    mainWindow = fuzz_harness::startHiddenProgram(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name = folder + "/input.csv";
    startSettings();
    fuzz_harness::writeFile(name, data, size);
    std::snprintf(csvDialogName, sizeof csvDialogName, "%s", name.c_str());
    testing_hooks::clearRecordedMessageBoxes();

    openCsvFile();
    // Refused: a file over the size limit, or one whose text grows past Plot's limit in the input.
    const size_t boxes = testing_hooks::recordedMessageBoxes().size();
    if (boxes > 1) fail(std::to_string(boxes) + " message boxes for " + std::to_string(size) + " bytes");
    const bool tooLarge = boxes == 1;
    if (size > csvImportSizeLimit && !tooLarge) fail("a file over the limit was imported");

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = bytes.substr(0, bytes.find('\0'));
    const std::string imported = readSettingText(SettingField::FunctionText);
    if (!tooLarge && !inputTextsFit(imported, std::string())) fail("an imported text is more than Plot takes");
    if (tooLarge) {
        if (imported != defaultSettingText(SettingField::FunctionText)) fail("a refused file changed the input");
    } else if (validUtf8(text) && onlyPairedLineBreaks(text) && imported != text) {
        fail("the input does not hold the file's text");
    }
    for (int field = 0; field < fieldCount; ++field) {
        if (field == static_cast<int>(SettingField::FunctionText)) continue;
        if (readSettingText(static_cast<SettingField>(field)) != defaultSettingText(static_cast<SettingField>(field)))
            fail("the import changed field " + std::to_string(field));
    }
    if (std::strcmp(timeSaved, startStamp) != 0) fail("the import changed the time stamp");
    if (std::strcmp(currentFilePath, startPath) != 0) fail("the import changed currentFilePath");
    if (angleUnit != 0 || gridLines != 0 || yAutoScale != 0 || graphType != GraphType::Linear)
        fail("the import changed a switch");

    fuzz_harness::drawOnRecorder(800, 600, 96, size % 2 == 1);
    testing_hooks::clearRecordedMessageBoxes();
    fuzz_harness::finishInput();
    unlink(name.c_str());
    return 0;
}
