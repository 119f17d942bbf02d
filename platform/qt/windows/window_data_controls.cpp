// Controls without widgets, for a program that never shows a window (no display): nobody sees
// them, types into them or clicks them, so a control is its text, its selection and its
// enabled state. Each text is kept as the control's widget would hand it back (the same
// encoding and line-break conversions, a multi-line text through the same Qt text document),
// so what the program reads from a control is the same to the byte with or without a widget.
// Making a widget costs its style, its font and a text layout for every control; a render
// makes a whole main window of them.
#include <QTextDocument>
#include <algorithm>

#include "platform/qt/text_encoding.h"
#include "platform/qt/windows/control_text.h"
#include "platform/qt/windows/window_handles.h"

namespace qtplatform {
namespace {

bool isMultiLineEdit(const WindowRecord& record) {
    return record.kind == WindowKind::Edit && (record.style & ES_MULTILINE);
}

// What the widget holds after a text is set, in the program's 8-bit form.
QByteArray heldText(const WindowRecord& record, const char* text) {
    if (isMultiLineEdit(record)) {
        QTextDocument document;  // as QPlainTextEdit keeps a plain text
        document.setPlainText(fromControlText(text, true));
        return toControlText(documentText(document), true);
    }
    if (record.kind == WindowKind::Edit) return toControlText(fromControlText(text, false), false);
    return toProgramText(fromProgramText(text));
}

QString widgetText(const WindowRecord& record) {
    return fromControlText(record.controlText.c_str(), isMultiLineEdit(record));
}

// Sets the text and puts the caret where the widget puts it: a single-line edit at the end
// of the text, a multi-line one at its start.
void setHeldText(WindowRecord& record, const char* text) {
    const QByteArray held = heldText(record, text);
    record.controlText.assign(held.constData(), static_cast<size_t>(held.size()));
    const int caret = isMultiLineEdit(record) ? 0 : static_cast<int>(widgetText(record).size());
    record.selectionAnchor = record.selectionCaret = caret;
}

// EM_SETSEL: a negative start drops the selection and leaves the caret where it is.
void setSelection(WindowRecord& record, int start, int end) {
    if (record.kind != WindowKind::Edit) return;
    if (start < 0) {
        record.selectionAnchor = record.selectionCaret;
        return;
    }
    const QString text = widgetText(record);
    const bool multiLine = isMultiLineEdit(record);
    record.selectionAnchor = toWidgetPosition(text, start, multiLine);
    record.selectionCaret = toWidgetPosition(text, end, multiLine);
}

LRESULT getSelection(const WindowRecord& record, WPARAM startOut, LPARAM endOut) {
    int start = 0, end = 0;
    if (record.kind == WindowKind::Edit) {
        const QString text = widgetText(record);
        const bool multiLine = isMultiLineEdit(record);
        start = toProgramPosition(text, std::min(record.selectionAnchor, record.selectionCaret), multiLine);
        end = toProgramPosition(text, std::max(record.selectionAnchor, record.selectionCaret), multiLine);
    }
    if (startOut) *reinterpret_cast<DWORD*>(startOut) = static_cast<DWORD>(start);
    if (endOut) *reinterpret_cast<DWORD*>(endOut) = static_cast<DWORD>(end);
    return MAKELONG(std::min(start, 0xffff), std::min(end, 0xffff));
}

}  // namespace

void initControlWithoutWidget(WindowRecord& record, const char* text) {
    record.withoutWidget = true;
    setHeldText(record, text);
    record.selectionAnchor = record.selectionCaret = 0;  // a new edit's caret is at its start
}

LRESULT controlWithoutWidgetProcedure(WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETTEXT: {
            setHeldText(record, reinterpret_cast<const char*>(lParam));
            // A single-line edit reports a text set by the program, as with a widget.
            if (record.kind == WindowKind::Edit && !isMultiLineEdit(record)) notifyParent(record.handle, EN_CHANGE);
            return TRUE;
        }
        case WM_GETTEXT:
            return copyTextOut(QByteArray::fromRawData(record.controlText.data(), static_cast<qsizetype>(record.controlText.size())),
                               wParam, lParam);
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(record.controlText.size());
        case EM_SETSEL:
            setSelection(record, static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<int>(lParam));
            return 0;
        case EM_GETSEL: return getSelection(record, wParam, lParam);
        case BM_GETCHECK: return record.checked ? BST_CHECKED : BST_UNCHECKED;
        case BM_SETCHECK:
            if (record.kind == WindowKind::Button && (record.style & BS_TYPEMASK) == BS_AUTOCHECKBOX) record.checked = wParam == BST_CHECKED;
            return 0;
        // No font to show the text in, and no clipboard shared with anyone: WM_SETFONT,
        // WM_COPY, WM_CUT, WM_PASTE and WM_CLEAR come only from a user at a display.
        default: return 0;
    }
}

}  // namespace qtplatform
