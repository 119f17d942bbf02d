// saveGraphFile: the 23 lines, assembled whole in memory from the controls, written to a new file
// beside the old one, flushed, and renamed over the old one, so a failed save leaves the old
// file as it was and no partial file behind.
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

std::string fileNameOf(const std::string& path) {
    size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

struct Handle {
    HANDLE value = INVALID_HANDLE_VALUE;
    Handle() = default;
    explicit Handle(HANDLE h) : value(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }
    bool valid() const { return value != INVALID_HANDLE_VALUE; }
    bool close() {
        if (!valid()) return true;
        bool closed = CloseHandle(value) != FALSE;
        value = INVALID_HANDLE_VALUE;
        return closed;
    }
};

// A new file beside the target, under a hidden name no other file has; its name into tempName.
HANDLE createTempFile(const std::string& target, std::string& tempName) {
    const std::string stem = folderOf(target) + "." + fileNameOf(target) + ".saving";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = attempt == 0 ? stem : stem + "-" + std::to_string(attempt);
        HANDLE file = CreateFileA(tempName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

bool writeAll(HANDLE file, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        DWORD piece = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, text.data() + done, piece, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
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

    // Hold the old file, as writing it in place would: a copy that has it open keeps us out,
    // and a file we may not write is not replaced behind its owner's back.
    Handle old(CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!old.valid() && GetLastError() != ERROR_FILE_NOT_FOUND) return false;

    std::string tempName;
    Handle temp(createTempFile(target, tempName));
    if (!temp.valid()) return false;
    bool written = writeAll(temp.value, text) && FlushFileBuffers(temp.value);
    written = temp.close() && written;
    if (!written || !MoveFileExA(tempName.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(tempName.c_str());
        return false;
    }
    return true;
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
