// SetProgramKey: a QShortcut that works in every window of the application, on the target's
// frame, sending the command to the target window. SetWindowKey: one that works in its window.
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <map>
#include <string>

#include "platform/qt/windows/window_handles.h"

using namespace qtplatform;

BOOL WINAPI SetProgramKey(LPCSTR key, HWND target, int id) {
    static std::map<std::string, QPointer<QShortcut>> shortcuts;
    if (key == nullptr) return FALSE;
    QWidget* frame = widgetOf(target);
    if (frame == nullptr) return FALSE;
    QPointer<QShortcut>& shortcut = shortcuts[key];
    delete shortcut.data();
    shortcut = new QShortcut(QKeySequence(QString::fromUtf8(key)), frame);
    shortcut->setContext(Qt::ApplicationShortcut);
    QObject::connect(shortcut.data(), &QShortcut::activated, frame, [target, id] {
        if (IsWindow(target)) SendMessageA(target, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    });
    return TRUE;
}

BOOL WINAPI SetWindowKey(HWND window, LPCSTR key, int id) {
    QWidget* frame = widgetOf(window);
    if (key == nullptr || frame == nullptr) return FALSE;
    auto* shortcut = new QShortcut(QKeySequence(QString::fromUtf8(key)), frame);  // ends with the frame
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, frame, [window, id] {
        if (IsWindow(window)) SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    });
    return TRUE;
}
