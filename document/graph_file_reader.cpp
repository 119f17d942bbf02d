// openGraphFile: reads the whole file, finds all 23 values first, and only then sets the
// controls and switches, so a file refused for any reason changes nothing.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "document/command_ids.h"
#include "document/file_reading.h"
#include "document/file_texts.h"
#include "document/graph_file.h"
#include "document/graph_file_scanner.h"
#include "document/graph_settings.h"

namespace {

constexpr int valueCount = 23;

enum class ScanOutcome { Complete, NotGraphFile, Incomplete };

bool isMultiLineValue(int index) { return index == 16 || index == 17; }  // the function texts

ScanOutcome scanValues(const std::string& text, std::string values[valueCount]) {
    FileScanner scanner = scanFileText(text.data(), text.size());
    std::string_view value;
    bool closed = nextFileValue(scanner, false, value);
    if (value != graphFileTypeName) return ScanOutcome::NotGraphFile;
    if (!closed) return ScanOutcome::Incomplete;
    for (int index = 1; index < valueCount; ++index) {
        // A function text ends before the key the writer puts after it, where there is one.
        const std::string_view nextKey = isMultiLineValue(index) ? graphFileKeys[index + 1] : "";
        if (!nextFileValue(scanner, isMultiLineValue(index), value, nextKey)) return ScanOutcome::Incomplete;
        values[index].assign(value.data(), value.size());
    }
    return ScanOutcome::Complete;
}

// A multi-line control holds every line break as carriage return and line feed; the texts are
// measured as the controls would hold them.
std::string withControlLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\r\n";
            ++i;
        } else if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

void showMessage(const std::string& text, const char* title) { MessageBoxA(nullptr, text.c_str(), title, MB_OK); }

void copyBounded(char* out, size_t size, const std::string& text) {
    size_t length = std::min(text.size(), size - 1);
    // Never cut a UTF-8 character in two: back off to the start of the one that does not fit.
    if (length < text.size())
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

GraphType graphTypeNamed(const std::string& name) {
    if (name == "Linear") return GraphType::Linear;
    if (name == "LogY (Semi)" || name == "Semi-Log" || name == "LogY") return GraphType::LogY;
    if (name == "LogX") return GraphType::LogX;
    return GraphType::LogLog;
}

void applyValues(HWND mainWindow, const std::string values[valueCount]) {
    for (int field = 0; field <= static_cast<int>(SettingField::ComparisonText); ++field)
        SetWindowTextA(settingControl(static_cast<SettingField>(field)), values[field + 1].c_str());

    SetWindowTextA(angleButtonHandle(), values[18].c_str());
    angleUnit = values[18] == degreesCaption ? 1 : 0;

    SetWindowTextA(gridButtonHandle(), values[19].c_str());
    gridLines = values[19] == gridOffCaption ? 0 : 1;

    SetWindowTextA(autoScaleButtonHandle(), values[20].c_str());
    yAutoScale = values[20] == autoScaleOffCaption ? 0 : 1;
    EnableWindow(settingControl(SettingField::YMin), yAutoScale ? FALSE : TRUE);
    EnableWindow(settingControl(SettingField::YMax), yAutoScale ? FALSE : TRUE);

    const std::string label = graphTypeLabelPrefix + values[21];
    SetWindowTextA(graphTypeLabelHandle(), label.c_str());
    graphType = graphTypeNamed(values[21]);
    // As the menu would: the command sets the labels again and a log axis's steps to "5".
    SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(graphTypeCommand(graphType), 0), 0);

    // Last: every text set above took a fresh stamp through the change notifications.
    copyBounded(timeSaved, sizeof timeSaved, values[22]);
}

void setCurrentFilePath(const std::string& name) { copyBounded(currentFilePath, sizeof currentFilePath, name); }

}  // namespace

GraphFileOutcome readGraphFile(HWND mainWindow, const char* givenName) {
    const std::string name = givenName ? givenName : "";  // a copy: the caller may pass currentFilePath
    std::string text;
    switch (readWholeFile(name.c_str(), graphFileSizeLimit, text)) {
    case FileReadOutcome::Read: break;
    case FileReadOutcome::CannotOpen:
        // File, Save then creates the missing file, as the message says.
        setCurrentFilePath(name);
        showMessage(cannotOpenPrefix + name + cannotOpenGraphSuffix, openErrorTitle);
        return GraphFileOutcome::CannotOpen;
    case FileReadOutcome::InUse:
        // The file is there: it is not offered to Save as a new file either.
        showMessage(cannotOpenPrefix + name + fileInUseSuffix, openErrorTitle);
        return GraphFileOutcome::Refused;
    case FileReadOutcome::ReadFailed:
        // The file is there but unreadable: it is not offered to Save as a new file.
        showMessage(cannotOpenPrefix + name + cannotOpenSuffix, openErrorTitle);
        return GraphFileOutcome::Refused;
    case FileReadOutcome::TooLarge:
        showMessage(name + graphFileTooLargeSuffix, fileOpenErrorTitle);
        return GraphFileOutcome::Refused;
    }

    return readGraphText(mainWindow, name.c_str(), text);
}

GraphFileOutcome readGraphText(HWND mainWindow, const char* givenName, const std::string& text) {
    const std::string name = givenName ? givenName : "";
    if (text.size() > graphFileSizeLimit) {
        showMessage(name + graphFileTooLargeSuffix, fileOpenErrorTitle);
        return GraphFileOutcome::Refused;
    }
    std::string values[valueCount];
    switch (scanValues(text, values)) {
    case ScanOutcome::Complete: break;
    case ScanOutcome::NotGraphFile:
        showMessage(name + notGraphFileSuffix, fileOpenErrorTitle);
        return GraphFileOutcome::Refused;
    case ScanOutcome::Incomplete:
        showMessage(name + graphFileIncompleteSuffix, fileOpenErrorTitle);
        return GraphFileOutcome::Refused;
    }
    // Checked before any control is filled: a text the plot driver refuses is refused here, and
    // a multi-line control never lays out megabytes only to be refused at Plot.
    if (!inputTextsFit(withControlLineBreaks(values[16]), withControlLineBreaks(values[17]))) {
        showMessage(name + graphFileTextTooLargeSuffix, fileOpenErrorTitle);
        return GraphFileOutcome::Refused;
    }

    setCurrentFilePath(name);
    const std::string caption = graphFileOpenedCaption + std::string(currentFilePath);
    SetWindowTextA(mainWindow, caption.c_str());
    applyValues(mainWindow, values);
    return GraphFileOutcome::Read;
}

void openGraphFile(HWND mainWindow, const char* name) { readGraphFile(mainWindow, name); }
