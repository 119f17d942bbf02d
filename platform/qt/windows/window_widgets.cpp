// The widgets behind a shown window: the frame of a top-level window, and the client area that
// shows a window's backing image and turns Qt input into window messages.
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "platform/qt/windows/window_handles.h"
#include "platform/qt/windows/window_widgets.h"

namespace qtplatform {

// ---- FrameWidget ---------------------------------------------------------------------------

FrameWidget::FrameWidget(HWND window, QWidget* ownerFrame)
    : QWidget(ownerFrame, Qt::Window), window_(window) {
    setFocusPolicy(Qt::NoFocus);
}

void FrameWidget::resizeEvent(QResizeEvent*) { layoutFrame(window_); }

void FrameWidget::closeEvent(QCloseEvent* event) {
    event->ignore();  // the window procedure decides; DefWindowProcA destroys the window
    if (WindowRecord* record = recordOf(window_); record && !record->destroying)
        SendMessageA(window_, WM_CLOSE, 0, 0);
}

void FrameWidget::showEvent(QShowEvent*) { layoutFrame(window_); }

// ---- ClientWidget --------------------------------------------------------------------------

ClientWidget::ClientWidget(HWND window, QWidget* parent) : QWidget(parent), window_(window) {
    setFocusPolicy(Qt::StrongFocus);  // keys reach the window itself while it has the focus
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // WM_MOUSEMOVE comes also while no button is held
    tagWidget(this, window);
}

void ClientWidget::paintEvent(QPaintEvent* event) {
    WindowRecord* record = recordOf(window_);
    if (!record) return;
    QPainter painter(this);
    QRect area = event->rect();
    painter.fillRect(area, backgroundColour(*record));
    const QImage& image = backingImage(*record);
    const qreal ratio = image.devicePixelRatio();
    if (ratio == 1) painter.drawImage(area.topLeft(), image, area);
    else  // the source rectangle in the image's device pixels
        painter.drawImage(QRectF(area), image,
                          QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
    paintOpenLayers(painter, *record);
    paintOverlay(painter, *record);
    if (!record->invalid.isEmpty()) queuePaint(window_);
}

void ClientWidget::resizeEvent(QResizeEvent*) {
    WindowRecord* record = recordOf(window_);
    if (record && record->kind == WindowKind::CustomChild) clientSizeChanged(window_);
}

void ClientWidget::showEvent(QShowEvent*) {
    WindowRecord* record = recordOf(window_);
    if (record && !record->invalid.isEmpty()) queuePaint(window_);
}

// The window itself is its top-level's focus widget (also while that top-level is inactive),
// not one of its controls, whose unhandled keys come up here too.
bool ClientWidget::isFocusOfItsWindow() const { return window()->focusWidget() == this; }

void ClientWidget::keyPressEvent(QKeyEvent* event) {
    int key = virtualKeyOf(event->key());
    if (!isFocusOfItsWindow() || key == 0) {
        event->ignore();
        return;
    }
    LPARAM flags = 1 | (LPARAM(event->nativeScanCode() & 0xff) << 16) | (event->isAutoRepeat() ? (1 << 30) : 0);
    // A modifier key counts as held while its own press is handled.
    Qt::KeyboardModifiers held = event->modifiers();
    if (key == VK_CONTROL) held |= Qt::ControlModifier;
    if (key == VK_SHIFT) held |= Qt::ShiftModifier;
    if (key == VK_MENU) held |= Qt::AltModifier;
    InputModifierScope scope(held);
    SendMessageA(window_, WM_KEYDOWN, static_cast<WPARAM>(key), flags);
}

void ClientWidget::keyReleaseEvent(QKeyEvent* event) {
    int key = virtualKeyOf(event->key());
    if (!isFocusOfItsWindow() || key == 0 || event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    LPARAM flags = 1 | (LPARAM(event->nativeScanCode() & 0xff) << 16) | (LPARAM(3) << 30);
    Qt::KeyboardModifiers held = event->modifiers();
    if (key == VK_CONTROL) held &= ~Qt::ControlModifier;
    if (key == VK_SHIFT) held &= ~Qt::ShiftModifier;
    if (key == VK_MENU) held &= ~Qt::AltModifier;
    InputModifierScope scope(held);
    SendMessageA(window_, WM_KEYUP, static_cast<WPARAM>(key), flags);
}

int virtualKeyOf(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_End: return VK_END;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Delete: return VK_DELETE;
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Tab: return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_Shift: return VK_SHIFT;
        case Qt::Key_Control: return VK_CONTROL;
        case Qt::Key_Alt: return VK_MENU;
        default: return 0;
    }
}

}  // namespace qtplatform
