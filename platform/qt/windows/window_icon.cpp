// Icons and cursors: the program's icon resources registered as pixel arrays, the stock
// application icon and the stock cursors; a class's icon becomes the window icon of a window
// that has a widget.
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#if QVT_WITH_WIDGETS
#include <QApplication>
#include <QStyle>
#include <QWidget>
#endif
#include <map>
#include <memory>

#include "platform/qt/windows/window_handles.h"

// An icon and a cursor share one handle struct, and isCursor tells which half counts. Two static
// tables own these objects: registerIconResource fills one by resource number, and stockIcon fills
// the other on demand. LoadIconA and LoadCursorA hand out plain pointers into them, so a caller
// has nothing to free. applyClassIcon later takes the handles from a window's class and puts them
// on its widgets.
struct HICON__ {
    QIcon icon;
    bool isCursor = false;
    Qt::CursorShape cursor = Qt::ArrowCursor;
};

namespace {
std::map<WORD, std::unique_ptr<HICON__>>& iconResources() {
    static std::map<WORD, std::unique_ptr<HICON__>> table;
    return table;
}

bool isIntResource(LPCSTR name) { return reinterpret_cast<uintptr_t>(name) <= 0xFFFF; }
WORD resourceNumber(LPCSTR name) { return static_cast<WORD>(reinterpret_cast<uintptr_t>(name)); }

// Stock cursors are keyed by their shape, which is zero or above, so -1 is free for the
// application icon: the arrow cursor has key 0, the icon -1. An entry is made on first use and the
// same handle is returned afterwards.
HICON stockIcon(Qt::CursorShape shape, bool cursor) {
    static std::map<int, std::unique_ptr<HICON__>> stock;
    int key = cursor ? static_cast<int>(shape) : -1;
    auto& slot = stock[key];
    if (!slot) {
        slot = std::make_unique<HICON__>();
        slot->isCursor = cursor;
        slot->cursor = shape;
#if QVT_WITH_WIDGETS
        // style() needs an application object; without one the icon stays null, and applyClassIcon
        // passes over null icons.
        if (!cursor && QApplication::instance())
            slot->icon = QApplication::style()->standardIcon(QStyle::SP_DesktopIcon);
#endif
    }
    return slot.get();
}
}  // namespace

void registerIconResource(WORD resourceId, int width, int height, const DWORD* argbPixels) {
    if (!argbPixels || width <= 0 || height <= 0) return;
    QImage image(width, height, QImage::Format_ARGB32);
    // Pixels are read row by row from the top: with a width of 32, x 3 in row 2 is element 67.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, argbPixels[y * width + x]);
    auto icon = std::make_unique<HICON__>();
    icon->icon = QIcon(QPixmap::fromImage(image));
    iconResources()[resourceId] = std::move(icon);
}

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (!isIntResource(name)) return nullptr;
    // The stock icon needs a null instance; with an instance the same number is looked up among
    // the registered icons.
    if (!instance && name == IDI_APPLICATION) return stockIcon(Qt::ArrowCursor, false);
    auto found = iconResources().find(resourceNumber(name));
    return found == iconResources().end() ? nullptr : found->second.get();
}

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR name) {
    if (name == IDC_ARROW) return stockIcon(Qt::ArrowCursor, true);
    if (name == IDC_IBEAM) return stockIcon(Qt::IBeamCursor, true);
    if (name == IDC_WAIT) return stockIcon(Qt::WaitCursor, true);
    return nullptr;
}

namespace qtplatform {
void applyClassIcon(const WindowRecord& record) {
#if QVT_WITH_WIDGETS
    HICON icon = record.windowClass.icon;
    if (icon && !icon->isCursor && !icon->icon.isNull() && record.widget) {
        if (record.kind == WindowKind::TopLevel) record.widget->setWindowIcon(icon->icon);
        // Message boxes and dialogs show the program's icon too.
        static bool applicationIconSet = false;
        // The first window with a usable icon, whatever its kind, sets the icon of the whole
        // application; later windows leave it alone.
        if (!applicationIconSet) {
            QApplication::setWindowIcon(icon->icon);
            applicationIconSet = true;
        }
    }
    HCURSOR cursor = record.windowClass.cursor;
    if (cursor && cursor->isCursor && record.client) record.client->setCursor(QCursor(cursor->cursor));
#else
    (void)record;  // nothing shows a window without a widget
#endif
}
}  // namespace qtplatform
