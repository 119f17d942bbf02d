// SetTimer and KillTimer on QTimer: a tick calls the window's procedure with WM_TIMER from the
// event loop. A tick that comes while the window still handles the last one (a long paint that
// pumps the loop) is dropped, so ticks never pile up behind slow work.
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "platform/qt/windows/window_handles.h"

namespace {
struct Ticking {
    std::unique_ptr<QTimer> timer;
    bool handling = false;
};

std::map<std::pair<HWND, UINT_PTR>, Ticking>& timers() {
    static std::map<std::pair<HWND, UINT_PTR>, Ticking> all;
    return all;
}

void tick(HWND window, UINT_PTR id) {
    auto found = timers().find({window, id});
    if (found == timers().end() || found->second.handling) return;
    if (!IsWindow(window)) {  // the window is gone: so is its timer
        timers().erase(found);
        return;
    }
    found->second.handling = true;
    SendMessageA(window, WM_TIMER, id, 0);
    // The procedure may have killed the timer, or set it anew.
    auto after = timers().find({window, id});
    if (after != timers().end()) after->second.handling = false;
}
}  // namespace

UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC) {
    if (!IsWindow(window) || !QCoreApplication::instance()) return 0;
    Ticking& ticking = timers()[{window, id}];
    if (!ticking.timer) {
        ticking.timer = std::make_unique<QTimer>();
        ticking.timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(ticking.timer.get(), &QTimer::timeout, [window, id] { tick(window, id); });
    }
    ticking.timer->start(static_cast<int>(std::max<UINT>(elapse, 1)));
    return id;
}

BOOL WINAPI KillTimer(HWND window, UINT_PTR id) {
    auto found = timers().find({window, id});
    if (found == timers().end()) return FALSE;
    if (found->second.handling) {
        // Killed from inside its own tick: stop it now, drop it once the tick is over.
        found->second.timer->stop();
        QTimer* timer = found->second.timer.release();
        timer->deleteLater();
    }
    timers().erase(found);
    return TRUE;
}
