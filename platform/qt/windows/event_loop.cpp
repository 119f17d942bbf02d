// Posted messages and the message loop. Posted messages ride on Qt's own event queue, so the
// nested loops of message boxes and dialogs dispatch them too, as modal loops do on Win32; only
// a message that arrives while GetMessageA itself waits (no modal loop of ours above it) is
// handed to the program's loop.
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QEventLoop>
#include <deque>

#include "platform/qt/windows/window_handles.h"

namespace qtplatform {
namespace {
const QEvent::Type kPostedMessage = static_cast<QEvent::Type>(QEvent::User + 101);
const QEvent::Type kPaintRequest = static_cast<QEvent::Type>(QEvent::User + 102);

struct MessageEvent : QEvent {
    explicit MessageEvent(const MSG& m) : QEvent(kPostedMessage), message(m) {}
    MSG message;
};
struct PaintEvent : QEvent {
    explicit PaintEvent(HWND w) : QEvent(kPaintRequest), window(w) {}
    HWND window;
};

struct Waiter {
    QEventLoop* loop;
    int modalDepth;
};

int modalDepth = 0;
Waiter* waiting = nullptr;       // the innermost GetMessageA that is waiting
std::deque<MSG> readyMessages;   // handed to GetMessageA, not yet returned
bool quitPending = false;
int quitCode = 0;

void deliver(const MSG& message) {
    if (message.hwnd && !IsWindow(message.hwnd)) return;  // its window has gone meanwhile
    if (waiting && waiting->modalDepth == modalDepth) {
        readyMessages.push_back(message);
        waiting->loop->quit();
    } else if (message.message == WM_QUIT) {
        // Inside a modal loop: the program's own loop ends once it runs again.
        quitPending = true;
        quitCode = static_cast<int>(message.wParam);
        if (waiting) waiting->loop->quit();
    } else {
        DispatchMessageA(&message);
    }
}

class Dispatcher : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() == kPostedMessage) {
            deliver(static_cast<MessageEvent*>(event)->message);
            return true;
        }
        if (event->type() == kPaintRequest) {
            HWND window = static_cast<PaintEvent*>(event)->window;
            if (WindowRecord* record = recordOf(window)) {
                record->paintQueued = false;
                paintNow(window);
            }
            return true;
        }
        return QObject::event(event);
    }
};

Dispatcher* dispatcher() {
    static Dispatcher* instance = nullptr;
    if (!instance && QCoreApplication::instance()) {
        instance = new Dispatcher;
        instance->moveToThread(QCoreApplication::instance()->thread());
    }
    return instance;
}
}  // namespace

ModalLoopScope::ModalLoopScope() { ++modalDepth; }
ModalLoopScope::~ModalLoopScope() { --modalDepth; }

void queuePaint(HWND window) {
    WindowRecord* record = recordOf(window);
    if (!record || record->paintQueued || !dispatcher()) return;
    record->paintQueued = true;
    // Low priority: like WM_PAINT, painting comes after the messages already waiting.
    QCoreApplication::postEvent(dispatcher(), new PaintEvent(window), Qt::LowEventPriority);
}
}  // namespace qtplatform

using namespace qtplatform;

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !IsWindow(window)) return FALSE;
    if (!dispatcher()) return FALSE;
    MSG m{window, message, wParam, lParam, static_cast<DWORD>(QDateTime::currentMSecsSinceEpoch()), {0, 0}};
    QCoreApplication::postEvent(dispatcher(), new MessageEvent(m));
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
    PostMessageA(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

BOOL WINAPI GetMessageA(LPMSG message, HWND, UINT, UINT) {
    if (!message || !dispatcher()) return -1;
    while (readyMessages.empty() && !quitPending) {
        QEventLoop loop;
        Waiter self{&loop, modalDepth};
        Waiter* outer = waiting;
        waiting = &self;
        loop.exec();
        waiting = outer;
    }
    if (readyMessages.empty()) {
        quitPending = false;
        *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0, 0, {0, 0}};
        return FALSE;
    }
    *message = readyMessages.front();
    readyMessages.pop_front();
    return message->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WINAPI TranslateMessage(const MSG*) { return FALSE; }

LRESULT WINAPI DispatchMessageA(const MSG* message) {
    if (!message || !message->hwnd || !IsWindow(message->hwnd)) return 0;
    return SendMessageA(message->hwnd, message->message, message->wParam, message->lParam);
}
