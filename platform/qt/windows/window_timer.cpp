// SetTimer and KillTimer on QTimer. A timeout sends WM_TIMER at once, from the event loop (also
// a nested one, or the pump of a long drawing), as a dispatched message. A timeout that comes
// while the window still handles the last one is dropped, so ticks never pile up behind slow
// work. Window handles are never reused, so a timer whose window has gone finds out at its next
// timeout and ends there.
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/qt/windows/window_handles.h"

namespace {
struct Timer {
    HWND window;
    UINT_PTR id;
    std::unique_ptr<QTimer> timer;
    bool handling = false;
};

// Never destroyed: a QTimer must not outlive the application object, which ends first.
std::vector<Timer>& timers() {
    static auto* all = new std::vector<Timer>;
    return *all;
}

std::vector<Timer>::iterator findTimer(HWND window, UINT_PTR id) {
    return std::find_if(timers().begin(), timers().end(),
                        [&](const Timer& t) { return t.window == window && t.id == id; });
}

// The QTimer may be running its own timeout signal: it is deleted once that has returned.
void endTimer(std::vector<Timer>::iterator at) {
    at->timer->stop();
    at->timer.release()->deleteLater();
    timers().erase(at);
}

void timeout(HWND window, UINT_PTR id) {
    auto at = findTimer(window, id);
    if (at == timers().end() || at->handling) return;
    if (!IsWindow(window)) {
        endTimer(at);
        return;
    }
    at->handling = true;
    SendMessageA(window, WM_TIMER, static_cast<WPARAM>(id), 0);
    // The procedure may have killed the timer, or set it anew.
    auto after = findTimer(window, id);
    if (after != timers().end()) after->handling = false;
}
}  // namespace

UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC callback) {
    if (!IsWindow(window) || id == 0 || callback != nullptr || !QCoreApplication::instance()) return 0;
    const int interval = static_cast<int>(std::clamp<UINT>(milliseconds, 1, 0x7fffffff));
    auto at = findTimer(window, id);
    if (at == timers().end()) {
        auto timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer.get(), &QTimer::timeout, [window, id] { timeout(window, id); });
        timers().push_back(Timer{window, id, std::move(timer)});
        at = timers().end() - 1;
    }
    at->timer->start(interval);
    return id;
}

BOOL WINAPI KillTimer(HWND window, UINT_PTR id) {
    auto at = findTimer(window, id);
    if (at == timers().end()) return FALSE;
    endTimer(at);
    return IsWindow(window);  // the timers of a window that has gone went with it
}
