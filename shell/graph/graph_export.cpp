// Image export of the graph window. The PNG is the window's backing image, so it holds
// exactly what the last paint drew and nothing laid over the window; SVG and PDF have
// drawGraph draw the same graph again onto a vector device of the window's client size.
#include "shell/graph/graph_export.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "document/file_texts.h"
#include "expr/evaluator.h"
#include "platform/export_dc.h"
#include "plot/draw_graph.h"
#include "shell/graph/graph_analysis_marks.h"
#include "shell/shell_texts.h"

namespace {

constexpr DWORD pathCapacity = 512;

struct ImageKind {
    int format;
    const char* extension;  // without the dot
};
// In the order of the dialog's filter pairs (nFilterIndex 1, 2, 3).
constexpr ImageKind imageKinds[] = {{EXPORT_PNG, "png"}, {EXPORT_SVG, "svg"}, {EXPORT_PDF, "pdf"}};
constexpr char imageFilter[] = "PNG Image (*.png)\0*.png\0SVG Drawing (*.svg)\0*.svg\0PDF Document (*.pdf)\0*.pdf\0";

// The name and type chosen last, proposed again by the next dialog.
char lastImagePath[pathCapacity] = "Graph.png";
DWORD lastFilterIndex = 1;

// The kind a name's extension asks for (any case), or nullptr for another extension.
const ImageKind* kindOfExtension(const char* path, WORD extensionOffset) {
    const size_t length = std::strlen(path);
    if (extensionOffset == 0 || extensionOffset >= length) return nullptr;
    for (const ImageKind& kind : imageKinds) {
        if (strcasecmp(path + extensionOffset, kind.extension) == 0) return &kind;
    }
    return nullptr;
}

const ImageKind& kindOfFilter(DWORD filterIndex) {
    return filterIndex >= 1 && filterIndex <= 3 ? imageKinds[filterIndex - 1] : imageKinds[0];
}

// The name the user chose, and the kind to write: the one its extension names, else the one
// of the filter chosen. False when cancelled.
bool askForImageName(HWND owner, char (&path)[pathCapacity], const ImageKind** kind) {
    std::snprintf(path, sizeof path, "%s", lastImagePath);
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = imageFilter;
    dialog.nFilterIndex = lastFilterIndex;
    dialog.lpstrFile = path;
    dialog.nMaxFile = pathCapacity;
    dialog.lpstrTitle = saveImageDialogTitle;
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    // A name typed without an extension gets the one of the type proposed (the dialog changes
    // the extension of the name shown when another type is chosen).
    dialog.lpstrDefExt = kindOfFilter(lastFilterIndex).extension;
    if (!GetSaveFileNameA(&dialog)) return false;
    const ImageKind* named = kindOfExtension(path, dialog.nFileExtension);
    *kind = named ? named : &kindOfFilter(dialog.nFilterIndex);
    std::snprintf(lastImagePath, sizeof lastImagePath, "%s", path);
    lastFilterIndex = static_cast<DWORD>(*kind - imageKinds) + 1;
    return true;
}

enum class WriteResult { Written, Failed, DrawingStopped };

// The window's view options and analysis, with the curves' points kept between the pixels.
ViewOptions vectorView(HWND graphWindow) {
    ViewOptions view = graphDrawingView(graphWindow);
    view.finePoints = true;
    return view;
}

// The graph drawn afresh onto a vector device of the window's client size. An evaluation
// error shows its message while drawing, as at a paint; then nothing is written.
WriteResult writeVectorImage(HWND graphWindow, int format, const char* path) {
    RECT client = {};
    GetClientRect(graphWindow, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    HDC dc = CreateExportDCA(format, path, width, height);
    if (dc == nullptr) return WriteResult::Failed;
    // After an evaluation error the window shows no graph until Plot; neither does its image.
    if (errorReported == 0 && drawGraph(dc, width, height, false, vectorView(graphWindow), nullptr) != 0) {
        DeleteDC(dc);
        return WriteResult::DrawingStopped;
    }
    const bool written = FinishExportDC(dc) != FALSE;
    DeleteDC(dc);
    return written ? WriteResult::Written : WriteResult::Failed;
}

void showSaveFailure(const char* path) {
    char text[pathCapacity + 128];
    std::snprintf(text, sizeof text, "%s%s%s", cannotSavePrefix, path, cannotSaveSuffix);
    MessageBoxA(nullptr, text, saveImageErrorTitle, MB_OK);
}

}  // namespace

void saveGraphImageAs(HWND graphWindow) {
    if (!IsWindow(graphWindow)) return;
    char path[pathCapacity];
    const ImageKind* kind = nullptr;
    if (!askForImageName(graphWindow, path, &kind)) return;
    // A paint still due runs now: after an evaluation error it closes the window, whose
    // message has then been shown, and there is nothing left to save.
    UpdateWindow(graphWindow);
    if (!IsWindow(graphWindow)) return;
    WriteResult result = WriteResult::Failed;
    if (kind->format == EXPORT_PNG) {
        result = SaveWindowImageA(graphWindow, path) ? WriteResult::Written : WriteResult::Failed;
    } else {
        result = writeVectorImage(graphWindow, kind->format, path);
    }
    if (result == WriteResult::Failed) showSaveFailure(path);
}

void copyGraphImage(HWND graphWindow) {
    CopyWindowImageToClipboard(graphWindow);
}
