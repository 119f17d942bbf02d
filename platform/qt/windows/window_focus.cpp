// Keyboard focus as the program sees it: the last of our windows that had the focus. Qt's own
// focus widget can be empty while a menu is open or the application is inactive, but a menu
// command must still reach the control that had the focus before.
#include <QApplication>
#include <QWidget>

#include "platform/qt/windows/window_handles.h"

namespace qtplatform {
namespace {
HWND lastFocus = nullptr;
}

void installFocusTracking() {
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        if (HWND window = windowOfWidget(now)) lastFocus = window;
    });
}

void forgetFocus(HWND window) {
    if (lastFocus == window) lastFocus = nullptr;
}
}  // namespace qtplatform

using namespace qtplatform;

HWND WINAPI GetFocus(void) {
    if (HWND current = windowOfWidget(QApplication::focusWidget())) lastFocus = current;
    return IsWindow(lastFocus) ? lastFocus : nullptr;
}

HWND WINAPI SetFocus(HWND window) {
    HWND previous = GetFocus();
    if (!window) {
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        lastFocus = nullptr;
        return previous;
    }
    QWidget* target = clientWidgetOf(window);
    if (!target) return nullptr;
    target->setFocus(Qt::OtherFocusReason);
    lastFocus = window;
    return previous;
}
