// Keyboard focus as the program sees it: the last of our windows that had the focus. Qt's own
// focus widget can be empty while a menu is open or the application is inactive, but a menu
// command must still reach the control that had the focus before. A window without a widget
// cannot take the focus.
#if QVT_WITH_WIDGETS
#include <QApplication>
#include <QWidget>
#endif

#include "platform/qt/windows/window_handles.h"

namespace qtplatform {
namespace {
HWND lastFocus = nullptr;
}

#if QVT_WITH_WIDGETS
void installFocusTracking() {
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        if (HWND window = windowOfWidget(now)) lastFocus = window;
    });
}
#endif

void forgetFocus(HWND window) {
    if (lastFocus == window) lastFocus = nullptr;
}
}  // namespace qtplatform

using namespace qtplatform;

HWND WINAPI GetFocus(void) {
#if QVT_WITH_WIDGETS
    if (HWND current = windowOfWidget(QApplication::focusWidget())) lastFocus = current;
#endif
    return IsWindow(lastFocus) ? lastFocus : nullptr;
}

HWND WINAPI SetFocus(HWND window) {
    HWND previous = GetFocus();
    if (!window) {
#if QVT_WITH_WIDGETS
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
#endif
        lastFocus = nullptr;
        return previous;
    }
#if QVT_WITH_WIDGETS
    QWidget* target = clientWidgetOf(window);
    if (!target) return nullptr;
    target->setFocus(Qt::OtherFocusReason);
    lastFocus = window;
    return previous;
#else
    return nullptr;
#endif
}
