// Long work on the GUI thread: PumpWaitingMessages handles what waits in the event queue and
// returns, with input held to the one window the work belongs to, as a modal window holds it.
// Other windows still paint; their input is dropped and their close boxes do nothing. A window
// whose paint is open (the work may be that paint) is not painted again inside it: what is
// invalidated meanwhile is painted once that paint has ended.
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/qt/windows/window_handles.h"

namespace qtplatform {
namespace {
int pumpDepth = 0;
HWND inputWindow = nullptr;
HWND workWindow = nullptr;

// Top-level windows whose typing and clicks pass the gate too (AllowInputWhilePumping).
std::vector<HWND>& alsoAllowed() {
    static std::vector<HWND> windows;
    return windows;
}

bool isInputEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

HWND topLevelOf(HWND window) {
    for (WindowRecord* record = recordOf(window); record; record = recordOf(record->parent)) {
        if (record->kind == WindowKind::TopLevel) return record->handle;
    }
    return nullptr;
}

#if QVT_WITH_WIDGETS
// The window a widget of ours belongs to: its client area, a control, or a top-level frame.
HWND windowOfAnyWidget(const QWidget* widget) {
    if (HWND window = windowOfWidget(widget)) return window;
    for (HWND window : liveWindows()) {
        WindowRecord* record = recordOf(window);
        if (record && record->widget && (record->widget == widget || record->widget->isAncestorOf(widget)))
            return window;
    }
    return nullptr;
}
#endif

class InputGate : public QObject {
protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (!isInputEvent(event->type())) return false;
        // Shortcuts go to actions (menu items), never to the window the work belongs to.
        if (event->type() != QEvent::Shortcut) {
#if QVT_WITH_WIDGETS
            // Events of the Qt window behind a widget reach the widget next and are judged there.
            auto* widget = qobject_cast<QWidget*>(target);
            if (!widget) return false;
            HWND owner = windowOfAnyWidget(widget);
            if (owner && topLevelOf(owner) == inputWindow) return false;
            // Escape in any window of ours stops the work: it goes to the work's window.
            // Its shortcut check is answered as taken, so that no window's own Escape key
            // (SetWindowKey) runs instead; the key press itself is sent on.
            if (owner && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                if (event->type() == QEvent::ShortcutOverride) {
                    event->accept();
                    return true;
                }
                if (IsWindow(workWindow)) SendMessageA(workWindow, WM_KEYDOWN, VK_ESCAPE, 0);
                return true;
            }
            // The windows allowed besides take typing and clicks; their menus, shortcuts and
            // close boxes wait for the work to end.
            const auto& allowed = alsoAllowed();
            if (owner && event->type() != QEvent::Close && !qobject_cast<QMenuBar*>(widget) &&
                std::find(allowed.begin(), allowed.end(), topLevelOf(owner)) != allowed.end())
                return false;
#else
            (void)target;
            return false;  // without widgets no input event is one of ours
#endif
        }
        event->ignore();  // a close that is not accepted leaves its window open
        return true;
    }
};
}  // namespace

bool paintWaitsForPump(const WindowRecord& record) { return pumpDepth > 0 && record.openPaints > 0; }
}  // namespace qtplatform

using namespace qtplatform;

void WINAPI PumpWaitingMessages(HWND window) {
    if (pumpDepth > 0 || !QCoreApplication::instance()) return;
    // A window whose paint is open shows what that paint has drawn so far.
    for (HWND each : liveWindows()) {
        WindowRecord* record = recordOf(each);
        if (record && record->openPaints > 0) updateClientWidget(*record);
    }
    ++pumpDepth;
    inputWindow = topLevelOf(window);
    workWindow = window;
    InputGate gate;
    QCoreApplication::instance()->installEventFilter(&gate);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::instance()->removeEventFilter(&gate);
    inputWindow = nullptr;
    workWindow = nullptr;
    --pumpDepth;
}

void WINAPI AllowInputWhilePumping(HWND window, BOOL allow) {
    auto& allowed = alsoAllowed();
    allowed.erase(std::remove(allowed.begin(), allowed.end(), window), allowed.end());
    if (allow) allowed.push_back(window);
}
