// Top-level window frames: where menu bar, client area and scroll bar sit, the outer size
// that CreateWindowExA and MoveWindow speak of, and the Qt input that becomes messages.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "platform/qt/windows/window_handles.h"
#include "platform/qt/windows/window_widgets.h"

namespace qtplatform {
namespace {
// The window manager's frame is unknown until a window is shown (and absent offscreen), so the
// outer size is turned into the widget size with a fixed estimate of a sizeable frame.
constexpr int kFrameSides = 8;    // left and right border, each
constexpr int kFrameTop = 31;     // caption bar with the top border
constexpr int kFrameBottom = 8;
}  // namespace

QRect outerGeometryOf(HWND window) {
    WindowRecord* record = recordOf(window);
    if (!record || !record->widget) return QRect();
    QRect inner = record->widget->geometry();
    if (record->kind != WindowKind::TopLevel) return inner;
    return QRect(record->widget->pos(),
                 QSize(inner.width() + 2 * kFrameSides, inner.height() + kFrameTop + kFrameBottom));
}

QFont controlFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

void prepareApplication() {
    static bool done = false;
    if (done || !QApplication::instance()) return;
    done = true;
    // Our windows end by DestroyWindow and the program ends by WM_QUIT; Qt must not quit (and
    // stop every running event loop) when the last window is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    installFocusTracking();
}

QSize clientSizeOf(HWND window) {
    WindowRecord* record = recordOf(window);
    if (!record) return {};
    QWidget* client = record->client ? record->client.data() : record->widget.data();
    return client ? client->size() : QSize();
}

void clientSizeChanged(HWND window) {
    WindowRecord* record = recordOf(window);
    if (!record || !record->client) return;
    QSize size = record->client->size();
    if (size == record->lastClientSize) return;
    QSize old = record->lastClientSize;
    record->lastClientSize = size;
    resizeBackingImage(window, size);

    bool whole = old.width() < 0 ||
                 ((record->windowClass.style & CS_HREDRAW) && old.width() != size.width()) ||
                 ((record->windowClass.style & CS_VREDRAW) && old.height() != size.height());
    QRegion exposed = whole ? QRegion(0, 0, size.width(), size.height())
                            : QRegion(0, 0, size.width(), size.height()) -
                                  QRegion(0, 0, old.width(), old.height());
    if (whole) record->invalid = exposed;
    else record->invalid += exposed;
    if (!record->invalid.isEmpty()) queuePaint(window);

    if (record->created && !record->destroying)
        SendMessageA(window, WM_SIZE, 0, MAKELPARAM(size.width(), size.height()));
}

void layoutFrame(HWND window) {
    WindowRecord* record = recordOf(window);
    if (!record || !record->widget) return;
    if (record->kind == WindowKind::TopLevel) {
        QSize outer = record->widget->size();
        int menuHeight = 0;
        if (record->menuBar && record->menu) {
            menuHeight = record->menuBar->heightForWidth(outer.width());
            if (menuHeight <= 0) menuHeight = record->menuBar->sizeHint().height();
            record->menuBar->setGeometry(0, 0, outer.width(), menuHeight);
        }
        int barWidth = record->verticalBar ? record->verticalBar->sizeHint().width() : 0;
        int bodyHeight = std::max(0, outer.height() - menuHeight);
        if (record->client)
            record->client->setGeometry(0, menuHeight, std::max(0, outer.width() - barWidth), bodyHeight);
        if (record->verticalBar)
            record->verticalBar->setGeometry(outer.width() - barWidth, menuHeight, barWidth, bodyHeight);
    }
    clientSizeChanged(window);
}

void applyOuterGeometry(HWND window, int x, int y, int width, int height, bool moveToo) {
    WindowRecord* record = recordOf(window);
    if (!record || !record->widget) return;
    if (record->kind == WindowKind::TopLevel) {
        record->widget->resize(std::max(0, width - 2 * kFrameSides),
                               std::max(0, height - kFrameTop - kFrameBottom));
        if (moveToo) record->widget->move(x, y);
        layoutFrame(window);
    } else {
        record->widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
        clientSizeChanged(window);
    }
}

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
