// The control classes "EDIT", "BUTTON" (push buttons and check boxes) and "STATIC" on Qt widgets, and their own message
// handling: texts, selection, clipboard, and the notifications to the parent window.
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QValidator>
#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/qt/windows/control_text.h"
#include "platform/qt/windows/window_handles.h"
#include "platform/qt/text_encoding.h"
#include "platform/qt/gdi/gdi_objects.h"

namespace qtplatform {
namespace {

// Single-line edit. A text set by the program raises EN_CHANGE explicitly, user edits through
// textChanged; `programmatic` keeps the two apart.
class EditLine : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    bool programmatic = false;
};

// Multi-line edit: no wrapping; only user edits raise EN_CHANGE. Pastes and drops insert the
// plain text only: Qt's own insertion crashes on an empty X clipboard.
class EditBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    bool programmatic = false;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override { return source && source->hasText(); }
    void insertFromMimeData(const QMimeData* source) override {
        if (!source || !source->hasText()) return;
        const QString text = source->text();
        if (text.isEmpty()) return;
        QTextCursor cursor = textCursor();
        cursor.insertText(text);  // replaces the selection; the caret ends after the text
        setTextCursor(cursor);
        ensureCursorVisible();
    }
};

// Push button. The arrows do nothing on it: Qt's own button would move the focus to the next
// control, which a window without a dialog manager does not do.
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down: event->accept(); return;
            default: QPushButton::keyPressEvent(event);
        }
    }
};

// Check box (BS_AUTOCHECKBOX): a click toggles it and tells the parent, as a push button does.
class CheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
};

bool isCheckBoxStyle(DWORD style) { return (style & BS_TYPEMASK) == BS_AUTOCHECKBOX; }
bool isDefaultButtonStyle(DWORD style) { return (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON; }

// An edit box without horizontal scrolling takes no more text than it shows.
class FitsBoxValidator : public QValidator {
public:
    explicit FitsBoxValidator(QLineEdit* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& input, int&) const override {
        int frame = edit_->hasFrame() ? edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit_) : 0;
        int room = edit_->width() - 2 * frame - 5;  // the line edit's own margins and the caret
        return edit_->fontMetrics().horizontalAdvance(input) <= room ? Acceptable : Invalid;
    }

private:
    QLineEdit* edit_;
};

// Trackbar: a horizontal slider. Positions set by the program are not reported; `programmatic`
// keeps them apart from the user's.
class Trackbar : public QSlider {
public:
    Trackbar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}
    bool programmatic = false;
    WORD lastRequest = TB_THUMBPOSITION;
};

WORD trackbarRequest(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: return TB_LINEDOWN;
        case QAbstractSlider::SliderSingleStepSub: return TB_LINEUP;
        case QAbstractSlider::SliderPageStepAdd: return TB_PAGEDOWN;
        case QAbstractSlider::SliderPageStepSub: return TB_PAGEUP;
        case QAbstractSlider::SliderToMinimum: return TB_TOP;
        case QAbstractSlider::SliderToMaximum: return TB_BOTTOM;
        case QAbstractSlider::SliderMove: return TB_THUMBTRACK;
        default: return TB_THUMBPOSITION;
    }
}

void showTrackbar(WindowRecord& record) {
    auto* slider = dynamic_cast<Trackbar*>(record.widget.data());
    if (!slider) return;
    slider->programmatic = true;
    slider->setRange(record.trackMin, record.trackMax);
    slider->setPageStep(record.trackPage);
    slider->setValue(record.trackPos);
    slider->programmatic = false;
}

EditLine* lineOf(QWidget* w) { return dynamic_cast<EditLine*>(w); }

// Enter in a single-line edit presses the default push button (BS_DEFPUSHBUTTON) among its
// neighbours, as in a dialog; where there is none it does nothing.
void pressDefaultButton(HWND edit) {
    WindowRecord* record = recordOf(edit);
    if (!record || !record->parent) return;
    for (HWND child : childrenOf(record->parent)) {
        WindowRecord* c = recordOf(child);
        if (c && c->kind == WindowKind::Button && isDefaultButtonStyle(c->style) && c->widget && c->widget->isEnabled()) {
            notifyParent(child, BN_CLICKED);
            return;
        }
    }
}
EditBox* boxOf(QWidget* w) { return dynamic_cast<EditBox*>(w); }

QByteArray controlText(QWidget* widget) {
    if (auto* line = lineOf(widget)) return toControlText(line->text(), false);
    if (auto* box = boxOf(widget)) return toControlText(documentText(*box->document()), true);
    if (auto* button = dynamic_cast<QAbstractButton*>(widget)) return toProgramText(button->text());
    if (auto* label = dynamic_cast<QLabel*>(widget)) return toProgramText(label->text());
    return {};
}

void setControlText(HWND window, QWidget* widget, const char* text) {
    if (auto* line = lineOf(widget)) {
        line->programmatic = true;
        line->setText(fromControlText(text, false));
        line->programmatic = false;
        notifyParent(window, EN_CHANGE);  // a single-line edit reports a text set by the program
    } else if (auto* box = boxOf(widget)) {
        box->programmatic = true;
        box->setPlainText(fromControlText(text, true));
        box->programmatic = false;
    } else if (auto* button = dynamic_cast<QAbstractButton*>(widget)) {
        button->setText(fromProgramText(text));
    } else if (auto* label = dynamic_cast<QLabel*>(widget)) {
        label->setText(fromProgramText(text));
    }
}

void setSelection(QWidget* widget, int start, int end) {
    if (auto* line = lineOf(widget)) {
        if (start < 0) {
            line->deselect();
            return;
        }
        int from = toWidgetPosition(line->text(), start, false);
        int to = toWidgetPosition(line->text(), end, false);
        line->setSelection(from, to - from);
    } else if (auto* box = boxOf(widget)) {
        QTextCursor cursor = box->textCursor();
        QString text = documentText(*box->document());
        if (start < 0) {
            cursor.clearSelection();
        } else {
            cursor.setPosition(toWidgetPosition(text, start, true));
            cursor.setPosition(toWidgetPosition(text, end, true), QTextCursor::KeepAnchor);
        }
        box->setTextCursor(cursor);
    }
}

LRESULT getSelection(QWidget* widget, WPARAM startOut, LPARAM endOut) {
    int start = 0, end = 0;
    if (auto* line = lineOf(widget)) {
        start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        end = line->hasSelectedText() ? line->selectionEnd() : start;
    } else if (auto* box = boxOf(widget)) {
        QTextCursor cursor = box->textCursor();
        QString text = documentText(*box->document());
        start = toProgramPosition(text, cursor.selectionStart(), true);
        end = toProgramPosition(text, cursor.selectionEnd(), true);
    }
    if (startOut) *reinterpret_cast<DWORD*>(startOut) = static_cast<DWORD>(start);
    if (endOut) *reinterpret_cast<DWORD*>(endOut) = static_cast<DWORD>(end);
    return MAKELONG(std::min(start, 0xffff), std::min(end, 0xffff));
}

}  // namespace

QWidget* createTrackbarWidget(WindowRecord& record, QWidget* parent) {
    const HWND window = record.handle;
    auto* slider = new Trackbar(parent);
    slider->setFocusPolicy(Qt::StrongFocus);
    slider->setTickPosition((record.style & TBS_NOTICKS) ? QSlider::NoTicks : QSlider::TicksBelow);
    slider->setSingleStep(1);
    showTrackbarRecord = showTrackbar;
    slider->setRange(record.trackMin, record.trackMax);
    slider->setPageStep(record.trackPage);
    slider->setValue(record.trackPos);
    QObject::connect(slider, &QAbstractSlider::actionTriggered, slider,
                     [slider](int action) { slider->lastRequest = trackbarRequest(action); });
    QObject::connect(slider, &QAbstractSlider::valueChanged, slider, [window, slider](int value) {
        if (slider->programmatic) return;
        reportTrackbarMove(window, slider->isSliderDown() ? TB_THUMBTRACK : slider->lastRequest, value);
        slider->lastRequest = TB_THUMBPOSITION;  // a wheel turn comes with no action of its own
    });
    QObject::connect(slider, &QAbstractSlider::sliderReleased, slider, [window, slider] {
        reportTrackbarMove(window, TB_ENDTRACK, slider->value());
    });
    return slider;
}

QWidget* createControlWidget(WindowRecord& record, const char* text, QWidget* parent) {
    const HWND window = record.handle;
    const DWORD style = record.style;
    QWidget* widget = nullptr;
    if (record.kind == WindowKind::ListView) return createListViewWidget(record, parent);
    if (record.kind == WindowKind::Trackbar) return createTrackbarWidget(record, parent);
    if (record.kind == WindowKind::Edit && (style & ES_MULTILINE)) {
        auto* box = new EditBox(parent);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        box->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        box->setFrameShape((style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
        box->document()->setDocumentMargin(2);
        box->setFont(controlFont());
        box->setPlainText(fromControlText(text, true));
        box->setReadOnly(style & ES_READONLY);
        QObject::connect(box, &QPlainTextEdit::textChanged, box, [window, box] {
            if (!box->programmatic) notifyParent(window, EN_CHANGE);
        });
        widget = box;
    } else if (record.kind == WindowKind::Edit) {
        auto* line = new EditLine(parent);
        line->setFrame(style & WS_BORDER);
        line->setFont(controlFont());
        line->setTextMargins(0, 0, 0, 0);
        line->setContentsMargins(0, 0, 0, 0);
        // An edit control holds whatever text it is given: Qt's default maximum of 32767
        // characters would cut a longer text set by the program (a title read from a file).
        line->setMaxLength(std::numeric_limits<int>::max());
        line->setText(fromControlText(text, false));
        line->setCursorPosition(0);
        line->setReadOnly(style & ES_READONLY);
        if (!(style & ES_AUTOHSCROLL)) line->setValidator(new FitsBoxValidator(line));
        QObject::connect(line, &QLineEdit::textChanged, line, [window, line] {
            if (!line->programmatic) notifyParent(window, EN_CHANGE);
        });
        QObject::connect(line, &QLineEdit::returnPressed, line, [window] { pressDefaultButton(window); });
        widget = line;
    } else if (record.kind == WindowKind::Button && isCheckBoxStyle(style)) {
        auto* box = new CheckBox(fromProgramText(text), parent);
        box->setFont(controlFont());
        box->setContentsMargins(0, 0, 0, 0);
        QObject::connect(box, &QCheckBox::clicked, box, [window] { notifyParent(window, BN_CLICKED); });
        widget = box;
    } else if (record.kind == WindowKind::Button) {
        auto* button = new PushButton(fromProgramText(text), parent);
        button->setFont(controlFont());
        button->setAutoDefault(false);
        button->setDefault(isDefaultButtonStyle(style));
        button->setContentsMargins(0, 0, 0, 0);
        QObject::connect(button, &QPushButton::clicked, button, [window] { notifyParent(window, BN_CLICKED); });
        widget = button;
    } else {
        auto* label = new QLabel(fromProgramText(text), parent);
        label->setFont(controlFont());
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setMargin(0);
        label->setIndent(0);
        label->setContentsMargins(0, 0, 0, 0);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);  // a click goes to the window beneath
        widget = label;
    }
    return widget;
}

LRESULT controlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* record = recordOf(window);
    if (record && record->kind == WindowKind::ListView) return listViewProcedure(window, message, wParam, lParam);
    QWidget* widget = widgetOf(window);
    if (!widget) return 0;
    switch (message) {
        case WM_SETTEXT:
            setControlText(window, widget, reinterpret_cast<const char*>(lParam));
            return TRUE;
        case WM_GETTEXT: return copyTextOut(controlText(widget), wParam, lParam);
        case WM_GETTEXTLENGTH: return controlText(widget).size();
        case WM_SETFONT:
            if (HFONT font = asFont(findGdiObject(reinterpret_cast<HGDIOBJ>(wParam)))) widget->setFont(qfontOf(font));
            return 0;
        case EM_SETSEL:
            setSelection(widget, static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<int>(lParam));
            return 0;
        case EM_GETSEL: return getSelection(widget, wParam, lParam);
        case BM_GETCHECK: {
            auto* box = dynamic_cast<QCheckBox*>(widget);
            return box && box->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        }
        case BM_SETCHECK:
            if (auto* box = dynamic_cast<QCheckBox*>(widget)) box->setChecked(wParam == BST_CHECKED);
            return 0;
        case WM_COPY:
            if (auto* line = lineOf(widget)) line->copy();
            else if (auto* box = boxOf(widget)) box->copy();
            return 0;
        case WM_CUT:
            if (auto* line = lineOf(widget)) line->cut();
            else if (auto* box = boxOf(widget)) box->cut();
            return 0;
        case WM_PASTE:
            if (auto* line = lineOf(widget)) line->paste();
            else if (auto* box = boxOf(widget)) box->paste();
            return 0;
        case WM_CLEAR:
            if (auto* line = lineOf(widget)) line->del();
            else if (auto* box = boxOf(widget)) box->textCursor().removeSelectedText();
            return 0;
        default: return 0;
    }
}

}  // namespace qtplatform
