// Mouse input of a client area as window messages, the mouse capture, leave tracking, screen
// and client coordinates, and the key state that GetKeyState reports.
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/qt/windows/window_handles.h"
#if QVT_WITH_WIDGETS
#include <QWidget>
#include "platform/qt/windows/window_widgets.h"
#endif

namespace qtplatform {
namespace {
// Turns Qt mouse events on a client area into window messages sent at once, with the position and
// the key flags packed into their parameters. While a button, move or wheel message is handled, an
// InputModifierScope holds the modifiers of its event, and GetKeyState answers from those instead
// of the present keyboard. The capture is a remembered handle that is checked whenever it is read.
// Coordinate conversion adds up stored places for a window without a widget and otherwise asks the
// client widget.
HWND captureWindow = nullptr;
// True while an InputModifierScope is alive; deliveredModifiers has a meaning only then.
bool modifiersKnown = false;
Qt::KeyboardModifiers deliveredModifiers;

#if QVT_WITH_WIDGETS
// A client position as the signed 16-bit pair of a mouse message.
LPARAM positionParameter(QPointF position) {
    // A plain cast rounds toward zero, so -0.5 would become 0 and count as inside; floor gives -1.
    // The clamp stops a far position from wrapping round to the opposite side in 16 bits.
    int x = std::clamp(static_cast<int>(std::floor(position.x())), -32768, 32767);
    int y = std::clamp(static_cast<int>(std::floor(position.y())), -32768, 32767);
    return MAKELPARAM(x, y);
}

UINT pressMessage(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return WM_LBUTTONDOWN;
        case Qt::RightButton: return WM_RBUTTONDOWN;
        case Qt::MiddleButton: return WM_MBUTTONDOWN;
        default: return 0;
    }
}

UINT releaseMessage(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return WM_LBUTTONUP;
        case Qt::RightButton: return WM_RBUTTONUP;
        case Qt::MiddleButton: return WM_MBUTTONUP;
        default: return 0;
    }
}

// Works from the handle rather than the widget: the handler may destroy the window during the
// send, and afterwards only the event is touched.
void sendMouse(HWND window, UINT message, QMouseEvent* event) {
    // Other buttons have no message here; the ignored event goes on to the parent widget, as Qt
    // does with ignored mouse events.
    if (message == 0) {
        event->ignore();
        return;
    }
    InputModifierScope scope(event->modifiers());
    SendMessageA(window, message, mouseKeyFlags(event->buttons(), event->modifiers()),
                 positionParameter(event->position()));
    event->accept();
}
#endif
}  // namespace

// Scopes nest: a handler that runs an event loop can receive another event, whose scope saves this
// state first and puts it back at its end. They must therefore end in the reverse order of their
// making, as local variables do.
InputModifierScope::InputModifierScope(Qt::KeyboardModifiers modifiers)
    : previous(deliveredModifiers), hadPrevious(modifiersKnown) {
    deliveredModifiers = modifiers;
    modifiersKnown = true;
}

InputModifierScope::~InputModifierScope() {
    deliveredModifiers = previous;
    modifiersKnown = hadPrevious;
}

WPARAM mouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

#if QVT_WITH_WIDGETS
// ---- ClientWidget: the mouse ----------------------------------------------------------------

void ClientWidget::mousePressEvent(QMouseEvent* event) { sendMouse(window_, pressMessage(event->button()), event); }

// A double click is a second press, as for a class without CS_DBLCLKS.
void ClientWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    sendMouse(window_, pressMessage(event->button()), event);
}

void ClientWidget::mouseReleaseEvent(QMouseEvent* event) { sendMouse(window_, releaseMessage(event->button()), event); }

void ClientWidget::mouseMoveEvent(QMouseEvent* event) { sendMouse(window_, WM_MOUSEMOVE, event); }

void ClientWidget::leaveEvent(QEvent*) {
    WindowRecord* record = recordOf(window_);
    if (!record || !record->trackLeave) return;
    // Tracking is good for one leave. The flag is cleared before the send so that a handler
    // calling TrackMouseEvent again sets it for the next leave and does not lose that request.
    record->trackLeave = false;
    SendMessageA(window_, WM_MOUSELEAVE, 0, 0);
}

void ClientWidget::wheelEvent(QWheelEvent* event) {
    QPointF global = event->globalPosition();
    // The delta travels in a signed 16-bit high word; clamping keeps a very large turn from
    // changing its direction.
    int delta = std::clamp(event->angleDelta().y(), -32768, 32767);
    InputModifierScope scope(event->modifiers());
    WPARAM keys = mouseKeyFlags(event->buttons(), event->modifiers());
    // WM_MOUSEWHEEL carries the screen position, unlike the button and move messages, so the
    // global position is used here.
    SendMessageA(window_, WM_MOUSEWHEEL, MAKEWPARAM(keys, delta),
                 MAKELPARAM(static_cast<int>(std::floor(global.x())), static_cast<int>(std::floor(global.y()))));
    event->accept();
}
#endif
}  // namespace qtplatform

using namespace qtplatform;

// Qt hands a drag's moves and its release to the widget the press went to, wherever the pointer
// goes, which is what the capture promises; the capture is kept so that GetCapture can tell.
HWND WINAPI SetCapture(HWND window) {
    HWND previous = GetCapture();
    captureWindow = recordOf(window) ? window : nullptr;
    return previous;
}

BOOL WINAPI ReleaseCapture(void) {
    HWND previous = GetCapture();
    // Cleared before the send: a WM_CAPTURECHANGED handler then finds no capture, and a nested
    // ReleaseCapture sends nothing more.
    captureWindow = nullptr;
    if (previous) SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

// The handle may outlive its window, so a destroyed window counts as no capture.
HWND WINAPI GetCapture(void) { return IsWindow(captureWindow) ? captureWindow : nullptr; }

BOOL WINAPI TrackMouseEvent(LPTRACKMOUSEEVENT track) {
    if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
    WindowRecord* record = recordOf(track->hwndTrack);
    if (!record || !hasClientArea(*record)) return FALSE;
    // Only sets the flag; leaveEvent sends the message and clears it.
    if (track->dwFlags & TME_LEAVE) record->trackLeave = true;
    return TRUE;
}

namespace {
// Where a client area's corner is on the screen, for a window that has no widget: nothing
// shows it, so its place (and its parents') says where it would be.
bool clientCornerWithoutWidget(HWND window, QPoint* corner) {
    *corner = QPoint();
    // Sums the places up to the top-level window: a child at (10, 20) in a window at (100, 50) has
    // its corner at (110, 70). An ancestor with a widget, or a chain that ends early, gives false,
    // and the corner may then hold a partial sum that callers must not use.
    for (WindowRecord* record = recordOf(window); record; record = recordOf(record->parent)) {
        if (!record->withoutWidget) return false;
        *corner += record->placeWithoutWidget.topLeft();
        if (record->kind == WindowKind::TopLevel) return true;
    }
    return false;
}
}  // namespace

BOOL WINAPI ScreenToClient(HWND window, LPPOINT point) {
    if (!point) return FALSE;
    QPoint corner;
    // With the corner at (110, 70), the screen point (115, 75) becomes (5, 5).
    if (clientCornerWithoutWidget(window, &corner)) {
        *point = POINT{point->x - corner.x(), point->y - corner.y()};
        return TRUE;
    }
#if QVT_WITH_WIDGETS
    QWidget* client = clientWidgetOf(window);
    if (!client) return FALSE;
    QPoint local = client->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{local.x(), local.y()};
    return TRUE;
#else
    return FALSE;
#endif
}

BOOL WINAPI ClientToScreen(HWND window, LPPOINT point) {
    if (!point) return FALSE;
    QPoint corner;
    if (clientCornerWithoutWidget(window, &corner)) {
        *point = POINT{point->x + corner.x(), point->y + corner.y()};
        return TRUE;
    }
#if QVT_WITH_WIDGETS
    QWidget* client = clientWidgetOf(window);
    // The point is left unchanged on failure.
    if (!client) return FALSE;
    QPoint global = client->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{global.x(), global.y()};
    return TRUE;
#else
    return FALSE;
#endif
}

SHORT WINAPI GetKeyState(int virtualKey) {
    Qt::KeyboardModifiers held = modifiersKnown ? deliveredModifiers : QGuiApplication::queryKeyboardModifiers();
    bool down = false;
    switch (virtualKey) {
        case VK_SHIFT: down = held & Qt::ShiftModifier; break;
        case VK_CONTROL: down = held & Qt::ControlModifier; break;
        case VK_MENU: down = held & Qt::AltModifier; break;
        default: break;
    }
    // The high bit means held down, so callers may test for a negative value or mask with 0x8000.
    return down ? static_cast<SHORT>(0x8000) : 0;
}
