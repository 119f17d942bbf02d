// Top-level window frames: where menu bar, client area and scroll bar sit, and the outer size
// that CreateWindowExA and MoveWindow speak of. A window without widgets keeps the place its
// widget would have; it has neither menu bar nor scroll bar to make room for.
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#if QVT_WITH_WIDGETS
#include <QMenuBar>
#include <QScrollBar>
#endif

#include "platform/qt/text_encoding.h"
#include "platform/qt/windows/window_handles.h"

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
    if (!record) return QRect();
    // A top-level's corner is where it was moved to: its frame's corner.
    QRect inner;
    QPoint corner;
    if (record->withoutWidget && hasClientArea(*record)) {
        inner = record->placeWithoutWidget;
        corner = inner.topLeft();
    }
#if QVT_WITH_WIDGETS
    else if (record->widget) {
        inner = record->widget->geometry();
        corner = record->widget->pos();
    }
#endif
    else {
        return QRect();
    }
    if (record->kind != WindowKind::TopLevel) return inner;
    return QRect(corner, QSize(inner.width() + 2 * kFrameSides, inner.height() + kFrameTop + kFrameBottom));
}

void showCaption(const WindowRecord& record) {
#if QVT_WITH_WIDGETS
    if (record.kind == WindowKind::TopLevel && record.widget)
        record.widget->setWindowTitle(fromProgramText(record.caption.c_str()));
#else
    (void)record;
#endif
}

QFont controlFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

void prepareApplication() {
    static bool done = false;
    if (done || !QGuiApplication::instance()) return;
    done = true;
    // Our windows end by DestroyWindow and the program ends by WM_QUIT; Qt must not quit (and
    // stop every running event loop) when the last window is hidden.
    QGuiApplication::setQuitOnLastWindowClosed(false);
#if QVT_WITH_WIDGETS
    installFocusTracking();
#endif
}

QSize clientSizeOf(HWND window) {
    WindowRecord* record = recordOf(window);
    if (!record) return {};
    if (record->withoutWidget) return hasClientArea(*record) ? record->placeWithoutWidget.size() : QSize();
#if QVT_WITH_WIDGETS
    QWidget* client = record->client ? record->client.data() : record->widget.data();
    return client ? client->size() : QSize();
#else
    return QSize();
#endif
}

void clientSizeChanged(HWND window) {
    WindowRecord* record = recordOf(window);
    if (!record || !hasClientArea(*record) || (!record->client && !record->withoutWidget)) return;
    QSize size = clientSizeOf(window);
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

namespace {
// The menu bar's height across the window's widget (the window inside its frame).
int menuBarHeightAcross(const WindowRecord& record, int widgetWidth) {
#if QVT_WITH_WIDGETS
    if (!record.menuBar || !record.menu) return 0;
    int height = record.menuBar->heightForWidth(widgetWidth);
    return height > 0 ? height : record.menuBar->sizeHint().height();
#else
    (void)record;
    (void)widgetWidth;
    return 0;
#endif
}
}  // namespace

int menuBarHeight(const WindowRecord& record, int outerWidth) {
    return menuBarHeightAcross(record, std::max(0, outerWidth - 2 * kFrameSides));
}

void layoutFrame(HWND window) {
    WindowRecord* record = recordOf(window);
    if (!record || (!record->widget && !record->withoutWidget)) return;
#if QVT_WITH_WIDGETS
    if (record->kind == WindowKind::TopLevel && record->widget) {
        QSize outer = record->widget->size();
        const int menuHeight = menuBarHeightAcross(*record, outer.width());
        if (menuHeight > 0) record->menuBar->setGeometry(0, 0, outer.width(), menuHeight);
        int barWidth = record->verticalBar ? record->verticalBar->sizeHint().width() : 0;
        int bodyHeight = std::max(0, outer.height() - menuHeight);
        if (record->client)
            record->client->setGeometry(0, menuHeight, std::max(0, outer.width() - barWidth), bodyHeight);
        if (record->verticalBar)
            record->verticalBar->setGeometry(outer.width() - barWidth, menuHeight, barWidth, bodyHeight);
    }
#endif
    clientSizeChanged(window);
}

void applyOuterGeometry(HWND window, int x, int y, int width, int height, bool moveToo) {
    WindowRecord* record = recordOf(window);
    if (!record) return;
    if (record->withoutWidget && hasClientArea(*record)) {
        QRect& place = record->placeWithoutWidget;
        const QPoint corner = moveToo ? QPoint(x, y) : place.topLeft();
        if (record->kind == WindowKind::TopLevel) {
            place = QRect(corner, QSize(std::max(0, width - 2 * kFrameSides), std::max(0, height - kFrameTop - kFrameBottom)));
            layoutFrame(window);
        } else {
            place = QRect(corner, QSize(std::max(0, width), std::max(0, height)));
            clientSizeChanged(window);
        }
        return;
    }
#if QVT_WITH_WIDGETS
    if (!record->widget) return;
    if (record->kind == WindowKind::TopLevel) {
        record->widget->resize(std::max(0, width - 2 * kFrameSides),
                               std::max(0, height - kFrameTop - kFrameBottom));
        if (moveToo) record->widget->move(x, y);
        layoutFrame(window);
    } else {
        record->widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
        clientSizeChanged(window);
    }
#endif
}

}  // namespace qtplatform
