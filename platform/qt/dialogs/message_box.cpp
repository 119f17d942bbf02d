// MessageBoxA as a modal QMessageBox, with a recording hook for tests. A program without
// widgets has no box to show: its messages go where it routes them.
#include <deque>
#if QVT_WITH_WIDGETS
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#endif

#include "platform/qt/windows/window_handles.h"
#include "platform/testing_dialogs.h"
#include "platform/win32.h"
#include "platform/qt/text_encoding.h"

namespace {
bool hookEnabled = false;
MessageBoxRoute route = nullptr;
std::deque<int> scriptedAnswers;
std::vector<testing_hooks::RecordedMessageBox> recorded;

#if QVT_WITH_WIDGETS
// A Yes/No box has no way out but its two buttons: Escape, the close button and the window
// manager's close do nothing, so a stray key cannot answer "No" for the user.
class YesNoOnly : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
#endif

int answerFromHook(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    recorded.push_back({owner, caption ? caption : "", text ? text : "", type});
    if (!scriptedAnswers.empty()) {
        int answer = scriptedAnswers.front();
        scriptedAnswers.pop_front();
        return answer;
    }
    UINT buttons = type & 0x0f;
    return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDNO : IDOK;
}
}  // namespace

namespace testing_hooks {
void enableMessageBoxHook(bool on) { hookEnabled = on; }
void scriptMessageBoxAnswers(const std::vector<int>& answers) {
    scriptedAnswers.assign(answers.begin(), answers.end());
}
const std::vector<RecordedMessageBox>& recordedMessageBoxes() { return recorded; }
void clearRecordedMessageBoxes() { recorded.clear(); }
}  // namespace testing_hooks

MessageBoxRoute routeMessageBoxes(MessageBoxRoute newRoute) {
    MessageBoxRoute previous = route;
    route = newRoute;
    return previous;
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (hookEnabled) return answerFromHook(owner, text, caption, type);
    if (route) return route(owner, text, caption, type);
#if !QVT_WITH_WIDGETS
    return IDOK;  // no GUI: nothing to show
#else
    if (!QApplication::instance()) return IDOK;  // no GUI (command-line tools): nothing to show

    QMessageBox box(qtplatform::widgetOf(owner));
    box.setWindowTitle(qtplatform::fromProgramText(caption));
    // Shown as it stands: a text that looks like markup must not be rendered as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(qtplatform::fromProgramText(text));
    QMessageBox::StandardButtons buttons;
    switch (type & 0x0f) {
        case MB_OKCANCEL: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
        case MB_YESNO: buttons = QMessageBox::Yes | QMessageBox::No; break;
        case MB_YESNOCANCEL: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        default: buttons = QMessageBox::Ok; break;
    }
    box.setStandardButtons(buttons);
    YesNoOnly yesNoOnly;
    if ((type & 0x0f) == MB_YESNO) {
        box.setWindowFlag(Qt::WindowCloseButtonHint, false);
        box.installEventFilter(&yesNoOnly);
    }
    switch (type & 0xf0) {
        case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    int answer;
    {
        qtplatform::ModalLoopScope modal;
        answer = box.exec();
    }
    switch (answer) {
        case QMessageBox::Yes: return IDYES;
        case QMessageBox::No: return IDNO;
        case QMessageBox::Cancel: return IDCANCEL;
        default: return IDOK;
    }
#endif
}
