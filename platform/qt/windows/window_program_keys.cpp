// Keys of the whole program (SetProgramKey): a shortcut of the application, on the top-level
// widget of the window that receives its command, so it goes when that window goes. Qt does not
// deliver it while a modal window is open, and the gate of PumpWaitingMessages holds it back
// during a long drawing. A menu item that names the same key only shows it (window_menu.cpp):
// two shortcuts of one key would both be ambiguous and do nothing. Without widgets nobody
// presses a key: the key is only checked.
#include <QKeySequence>
#include <QString>
#if QVT_WITH_WIDGETS
#include <QShortcut>
#include <QWidget>
#endif

#include "platform/qt/windows/window_handles.h"

#include <vector>

namespace qtplatform {
namespace {
std::vector<QKeySequence>& programKeys() {
    static std::vector<QKeySequence> keys;
    return keys;
}
}  // namespace

bool isProgramKey(const QKeySequence& key) {
    for (const QKeySequence& each : programKeys())
        if (each == key) return true;
    return false;
}
}  // namespace qtplatform

using namespace qtplatform;

BOOL WINAPI SetProgramKey(HWND window, LPCSTR key, WORD command) {
    WindowRecord* record = recordOf(window);
    if (!record || !key) return FALSE;
    const QKeySequence sequence(QString::fromLatin1(key), QKeySequence::PortableText);
    if (sequence.isEmpty()) return FALSE;
    if (!isProgramKey(sequence)) programKeys().push_back(sequence);
#if QVT_WITH_WIDGETS
    if (record->widget) {
        auto* shortcut = new QShortcut(sequence, record->widget->window());
        shortcut->setContext(Qt::ApplicationShortcut);
        QObject::connect(shortcut, &QShortcut::activated, shortcut, [window, command] {
            if (IsWindow(window)) SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
        });
    }
#else
    (void)command;
#endif
    return TRUE;
}

// A key of one top-level window (SetWindowKey): a shortcut of that window's frame, which ends
// with it. Without widgets nobody presses it.
BOOL WINAPI SetWindowKey(HWND window, LPCSTR key, int id) {
#if QVT_WITH_WIDGETS
    QWidget* frame = widgetOf(window);
    if (key == nullptr || frame == nullptr) return FALSE;
    auto* shortcut = new QShortcut(QKeySequence(QString::fromUtf8(key)), frame);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, frame, [window, id] {
        if (IsWindow(window)) SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    });
    return TRUE;
#else
    (void)window;
    (void)key;
    (void)id;
    return FALSE;
#endif
}
