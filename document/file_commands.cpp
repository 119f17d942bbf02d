// Open, Save, Save As, Revert and Open CSV File, and the exit question. The names they work with
// live in file_names.h; the reader and writer in graph_file.h, the import in csv_import.h.
#include "document/file_commands.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "document/csv_import.h"
#include "document/file_command_texts.h"
#include "document/file_names.h"
#include "document/file_texts.h"
#include "document/graph_file.h"

OPENFILENAMEA graphFileDialog = {};
OPENFILENAMEA csvFileDialog = {};
bool openCommandHasRun = false;

namespace {

constexpr DWORD fileDialogRecordSize = 76;  // the size the record had on its 32-bit platform

void prepareRecord(OPENFILENAMEA& record, HWND owner, const char* filter, char* nameBuffer, const char* extension) {
    record = OPENFILENAMEA{};
    record.lStructSize = fileDialogRecordSize;
    record.hwndOwner = owner;
    record.hInstance = nullptr;
    record.lpstrFilter = filter;
    record.nFilterIndex = 0;
    record.lpstrFile = nameBuffer;
    record.nMaxFile = fileNameSize;
    record.lpstrInitialDir = nullptr;  // the dialog starts in the folder of the name it proposes
    record.lpstrDefExt = extension;
}

HWND mainWindow() { return graphFileDialog.hwndOwner; }

void copyName(char* buffer, const char* name) { std::snprintf(buffer, fileNameSize, "%s", name); }

// The dialog shared by Save As and a Save without a path: it always proposes the default name.
bool askSaveName() {
    copyName(graphDialogName, proposedGraphFileName);
    graphFileDialog.lpstrTitle = saveAsDialogTitle;
    graphFileDialog.Flags = OFN_OVERWRITEPROMPT;
    return GetSaveFileNameA(&graphFileDialog) != FALSE;
}

// The chosen name becomes the path Save writes; the caption shows it before the write, so it
// names the file even if the write then fails.
void saveUnderChosenName() {
    copyName(currentFilePath, graphDialogName);
    char caption[sizeof savedCaptionPrefix + fileNameSize];
    std::snprintf(caption, sizeof caption, "%s%s", savedCaptionPrefix, currentFilePath);
    SetWindowTextA(mainWindow(), caption);
    saveGraphFile();
}

}  // namespace

void prepareFileDialogs(HWND window) {
    prepareRecord(graphFileDialog, window, graphFileFilter, graphDialogName, graphFileExtension);
    prepareRecord(csvFileDialog, window, csvFileFilter, csvDialogName, csvFileExtension);
}

void openCommand() {
    if (!openCommandHasRun) {
        openCommandHasRun = true;
        copyName(graphDialogName, proposedGraphFileName);
    }
    graphFileDialog.lpstrTitle = openDialogTitle;
    graphFileDialog.Flags = OFN_CREATEPROMPT;
    if (!GetOpenFileNameA(&graphFileDialog)) {
        return;
    }
    // A new name accepted at the create prompt cannot be opened; the reader still makes it the
    // path that Save creates, and says so.
    openGraphFile(mainWindow(), graphDialogName);
}

void saveFlow() {
    if (currentFilePath[0] != '\0') {
        saveGraphFile();
        return;
    }
    if (askSaveName()) {
        saveUnderChosenName();
    }
}

void saveAsCommand() {
    if (askSaveName()) {
        saveUnderChosenName();
    }
}

void revertCommand() {
    // Before any graph dialog the name is empty, and the reader says it cannot open "".
    openGraphFile(mainWindow(), graphDialogName);
}

void openCsvCommand() {
    csvFileDialog.lpstrTitle = csvDialogTitle;
    csvFileDialog.Flags = OFN_CREATEPROMPT;
    if (!GetOpenFileNameA(&csvFileDialog)) {
        return;
    }
    openCsvFile();
}

void askToSaveAtExit() {
    if (MessageBoxA(nullptr, exitQuestionText, exitQuestionTitle, MB_YESNO) == IDYES) {
        saveFlow();
    }
}

void openGraphFileAtStart(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        return;
    }
    // The dialogs give full paths; a name typed in a terminal is taken from the current folder.
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(name, error);
    const std::string path = error ? std::string(name) : full.string();
    if (path.size() >= static_cast<size_t>(fileNameSize)) {
        static_assert(fileNameSize == 512, "the message names the longest name");
        const std::string text = nameTooLongPrefix + path + nameTooLongSuffix;
        MessageBoxA(nullptr, text.c_str(), openErrorTitle, MB_OK);
        return;
    }
    openCommandHasRun = true;
    copyName(graphDialogName, path.c_str());
    openGraphFile(mainWindow(), graphDialogName);
}
