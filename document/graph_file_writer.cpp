// saveGraphFile: the 23 lines, assembled whole in memory from the controls, written to a new file
// beside the old one, flushed, and renamed over the old one (WriteWholeFileA), so a failed save
// leaves the old file as it was and no partial file behind.
#include <algorithm>
#include <string>
#include <vector>

#include "document/file_texts.h"
#include "document/graph_file.h"
#include "document/graph_settings.h"

namespace {

std::string windowText(HWND window) {
    int length = GetWindowTextLengthA(window);
    if (length <= 0) return std::string();
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    int copied = GetWindowTextA(window, buffer.data(), length + 1);
    if (copied <= 0) return std::string();
    return std::string(buffer.data(), static_cast<size_t>(std::min(copied, length)));
}

void appendLine(std::string& text, const char* key, const std::string& value) {
    text += key;
    text += value;
    text += graphFileValueEnd;
}

std::string graphFileText() {
    std::string text;
    appendLine(text, graphFileKeys[0], graphFileTypeName);
    for (int field = 0; field <= static_cast<int>(SettingField::ComparisonText); ++field)
        appendLine(text, graphFileKeys[field + 1], readSettingText(static_cast<SettingField>(field)));
    appendLine(text, graphFileKeys[18], windowText(angleButtonHandle()));
    appendLine(text, graphFileKeys[19], windowText(gridButtonHandle()));
    appendLine(text, graphFileKeys[20], windowText(autoScaleButtonHandle()));
    appendLine(text, graphFileKeys[21], windowText(graphTypeLabelHandle()));
    appendLine(text, graphFileKeys[22], timeSaved);
    return text;
}

// The folder part of a path, up to and including its last "\" or "/"; empty without one.
std::string folderOf(const std::string& path) {
    size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// Why File, Open would refuse the file these settings make, or nullptr when it reads it back:
// such a save is refused before anything is written, and the old file stays.
const char* reasonOpenWouldRefuse(const std::string& text) {
    if (text.size() > graphFileSizeLimit) return graphTooLargeToSaveSuffix;
    if (!inputTextsFit(readSettingText(SettingField::FunctionText), readSettingText(SettingField::ComparisonText)))
        return graphTextTooLargeToSaveSuffix;
    return nullptr;
}

bool writeGraphFile(const std::string& target, const std::string& text) {
    if (target.empty()) return false;
    // One level of folder, as a first save into C:\Quorvant\ needs; an existing one is fine.
    const std::string folder = folderOf(target);
    if (!folder.empty()) CreateDirectoryA(folder.c_str(), nullptr);

    // The old file is held while the new one is written beside it and renamed over it; a link
    // is followed and stays, and a target that is no plain file is refused.
    return WriteWholeFileA(target.c_str(), text.data(), text.size()) != FALSE;
}

}  // namespace

bool saveGraphFileReporting() {
    const std::string target = currentFilePath;
    const std::string text = graphFileText();
    const char* refused = reasonOpenWouldRefuse(text);
    if (refused == nullptr && writeGraphFile(target, text)) return true;
    const std::string message = cannotSavePrefix + target + (refused ? refused : cannotSaveSuffix);
    MessageBoxA(nullptr, message.c_str(), saveErrorTitle, MB_OK);
    return false;
}

void saveGraphFile() { saveGraphFileReporting(); }
