// Feeds arbitrary bytes to the graph file reader as File, Open does: the bytes become a file on
// the disk, openGraphFile reads it into the hidden settings window, and drawGraph draws what it
// read onto the recorder DC. Every input starts from the settings as the program starts them.
// What must hold:
// - no crash, hang or access out of bounds in reading, scanning, setting the controls or
//   drawing;
// - a file that is refused (not a graph file, incomplete) changes no setting, switch,
//   time stamp or currentFilePath, and says why in exactly one message box;
// - a file that is read saves and reads back to the same settings (the round trip), unless a
//   function text holds a "$" at the end of a line followed by a line that begins with the key
//   the writer puts after that text, which the format cannot tell from the end of the value;
// - on the recorder every pen and font is released, no call gets a bad handle, and the entry
//   pen is selected again.
// The drawing takes the settings as read, a thousand sweep steps included, within the
// harness's drawing budget.
#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "document/file_names.h"
#include "document/file_texts.h"
#include "document/graph_file.h"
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
using fuzz_harness::writeFile;

constexpr int fieldCount = static_cast<int>(SettingField::ComparisonText) + 1;

HWND mainWindow = nullptr;
std::string folder;

std::string windowText(HWND window) {
    const int length = GetWindowTextLengthA(window);
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    const int copied = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

// Everything the reader may change, as one comparable record.
struct Settings {
    std::string fields[fieldCount];
    std::string angleCaption, gridCaption, autoScaleCaption, graphTypeLabel;
    int angle, grid, autoScale, type;
    bool yMinEnabled, yMaxEnabled;
    std::string stamp;

    bool operator==(const Settings&) const = default;
};

Settings currentSettings() {
    Settings s;
    for (int field = 0; field < fieldCount; ++field) s.fields[field] = readSettingText(static_cast<SettingField>(field));
    s.angleCaption = windowText(angleButtonHandle());
    s.gridCaption = windowText(gridButtonHandle());
    s.autoScaleCaption = windowText(autoScaleButtonHandle());
    s.graphTypeLabel = windowText(graphTypeLabelHandle());
    s.angle = angleUnit;
    s.grid = gridLines;
    s.autoScale = yAutoScale;
    s.type = static_cast<int>(graphType);
    s.yMinEnabled = IsWindowEnabled(settingControl(SettingField::YMin)) != 0;
    s.yMaxEnabled = IsWindowEnabled(settingControl(SettingField::YMax)) != 0;
    s.stamp = timeSaved;
    return s;
}

// The first setting that differs, for the report.
std::string firstDifference(const Settings& a, const Settings& b) {
    for (int field = 0; field < fieldCount; ++field)
        if (a.fields[field] != b.fields[field])
            return "field " + std::to_string(field) + ": \"" + a.fields[field] + "\" / \"" + b.fields[field] + "\"";
    if (a.stamp != b.stamp) return "time stamp: \"" + a.stamp + "\" / \"" + b.stamp + "\"";
    return "a switch, caption or label";
}

void startSettings() {
    fuzz_harness::startSettings();
    timeSaved[0] = '\0';
    currentFilePath[0] = '\0';
    SetWindowTextA(mainWindow, mainWindowCaption);
}

// A "$" that ends a line, followed by a line that begins with the key after the text: the
// reader must take it for the end of a function text, whatever the writer meant.
bool looksLikeAnEndInside(const std::string& text, const std::string& nextKey) {
    for (size_t dollar = text.find('$'); dollar != std::string::npos; dollar = text.find('$', dollar + 1)) {
        size_t next = dollar + 1;
        if (next < text.size() && text[next] == '\r') ++next;
        if (next >= text.size() || text[next] != '\n') continue;
        const size_t lineEnd = text.find('\n', next + 1);
        const std::string line = text.substr(next + 1, lineEnd == std::string::npos ? std::string::npos : lineEnd - next - 1);
        if (line.rfind(nextKey, 0) == 0) return true;
    }
    return false;
}

}  // namespace

// Qt and fontconfig keep their font caches to the end of the process, which the leak checker
// would report after every run; memory errors are still caught.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_harness::harnessName = "graph_file_read_fuzz";
    folder = fuzz_harness::makeScratchFolder("qvt-graph-file-fuzz", {"input.qvt", "saved.qvt"});
    mainWindow = fuzz_harness::startHiddenProgram(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = folder + "/input.qvt";
    const std::string copy = folder + "/saved.qvt";
    startSettings();
    writeFile(input, data, size);
    const Settings before = currentSettings();
    testing_hooks::clearRecordedMessageBoxes();

    const GraphFileOutcome outcome = readGraphFile(mainWindow, input.c_str());
    const size_t boxes = testing_hooks::recordedMessageBoxes().size();
    if (outcome == GraphFileOutcome::CannotOpen) fail("a file just written cannot be opened");
    if (outcome == GraphFileOutcome::Refused) {
        if (boxes != 1) fail("a refused file gave " + std::to_string(boxes) + " message boxes");
        const Settings after = currentSettings();
        if (!(after == before)) fail("a refused file changed " + firstDifference(before, after));
        if (currentFilePath[0] != '\0') fail("a refused file became currentFilePath");
        if (windowText(mainWindow) != mainWindowCaption) fail("a refused file changed the caption");
        unlink(input.c_str());
        return 0;
    }
    if (boxes != 0) fail("a file that was read showed a message box");
    if (input != currentFilePath) fail("the file read is not currentFilePath");

    // The round trip through the program's own writer.
    const Settings read = currentSettings();
    if (!looksLikeAnEndInside(read.fields[static_cast<int>(SettingField::FunctionText)], graphFileKeys[17]) &&
        !looksLikeAnEndInside(read.fields[static_cast<int>(SettingField::ComparisonText)], graphFileKeys[18])) {
        std::snprintf(currentFilePath, sizeof currentFilePath, "%s", copy.c_str());
        if (!saveGraphFileReporting()) fail("the settings read cannot be saved");
        startSettings();
        if (readGraphFile(mainWindow, copy.c_str()) != GraphFileOutcome::Read) fail("a saved file is refused");
        const Settings again = currentSettings();
        if (!(again == read)) fail("the round trip changed " + firstDifference(read, again));
        unlink(copy.c_str());
    }

    fuzz_harness::drawOnRecorder(800, 600, 96, size % 2 == 1);
    testing_hooks::clearRecordedMessageBoxes();
    fuzz_harness::finishInput();
    unlink(input.c_str());
    return 0;
}
