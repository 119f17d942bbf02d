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

// ---- Print dialog ----
enum class PaperSize { Letter, A4 };

// One scripted answer of the print dialog: cancel, or print into a PDF file with this paper,
// orientation and resolution. The page keeps a quarter-inch unprintable margin on every side,
// as printers have, so HORZRES at 300 dpi on Letter portrait is (8.5 - 0.5) * 300 = 2400.
struct PrintDialogAnswer {
    bool cancel = false;
    std::string pdfPath;
    PaperSize paper = PaperSize::Letter;
    bool landscape = false;
    int dpi = 300;
};

struct RecordedPrintDialog {
    HWND owner;
    DWORD flags;
    WORD fromPage, toPage, minPage, maxPage, copies;
};

// A print job run on a printer DC since the last clear: its name, output file, the pages
// started, and whether EndDoc finished it.
struct RecordedPrintJob {
    std::string documentName;
    std::string outputPath;
    int pages;
    bool finished;
};

// While enabled, PrintDlgA shows nothing: it records the call and takes the next scripted
// answer, or cancels when none is left.
void enablePrintDialogHook(bool on);
void scriptPrintDialog(const std::vector<PrintDialogAnswer>& answers);
const std::vector<RecordedPrintDialog>& recordedPrintDialogs();
const std::vector<RecordedPrintJob>& recordedPrintJobs();
void clearRecordedPrintDialogs();  // and the print jobs

// ---- File dialogs ----
struct FileDialogAnswer {
    bool cancel = false;
    std::string path;  // returned as chosen (no extension added, no prompts)
};

struct RecordedFileDialog {
    HWND owner;
    bool save;                         // GetSaveFileNameA
    std::string title;
    std::string proposedName;          // lpstrFile as the dialog found it
    DWORD flags;
    std::vector<std::string> filter;   // description, pattern, description, pattern, ...
    DWORD filterIndex;
    std::string defaultExtension;
    std::string startDirectory;        // where the dialog would open (native path)
    std::string startName;             // the file name it would propose
};

// While enabled, the file dialogs show nothing: they record the call and take the next
// scripted answer, or cancel when none is left.
void enableFileDialogHook(bool on);
void scriptFileDialog(const std::vector<FileDialogAnswer>& answers);
const std::vector<RecordedFileDialog>& recordedFileDialogs();
void clearRecordedFileDialogs();

}  // namespace testing_hooks

// Window input and inspection hooks live beside these.
#include "platform/testing_window.h"
