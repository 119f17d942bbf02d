// Window classes and the life of a window: RegisterClassA, CreateWindowExA, DestroyWindow,
// showing, moving, sizes and the enabled state. Without widgets (windowsWithoutWidgets) a
// window is its record alone: nothing shows it, so it is never visible, and its place is data.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "platform/qt/windows/window_handles.h"
#include "platform/qt/text_encoding.h"
#if QVT_WITH_WIDGETS
#include <QScrollBar>
#include "platform/qt/windows/window_widgets.h"

namespace qtplatform {
QWidget* createControlWidget(WindowRecord& record, const char* text, QWidget* parent);
}
#endif

using namespace qtplatform;

namespace {
// Classes are never unregistered: they, and the background brushes they own, live as long as
// the process (the table is never destroyed, so nothing they own is freed under a late caller).
std::vector<WindowClassRecord>& classes() {
    static auto* table = new std::vector<WindowClassRecord>;
    return *table;
}
constexpr ATOM kFirstAtom = 0xC000;

bool sameName(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool isAtom(LPCSTR name) { return reinterpret_cast<uintptr_t>(name) <= 0xFFFF; }

const WindowClassRecord* findClass(LPCSTR name) {
    if (!name) return nullptr;
    if (isAtom(name)) {
        size_t index = reinterpret_cast<uintptr_t>(name) - kFirstAtom;
        return index < classes().size() ? &classes()[index] : nullptr;
    }
    for (const auto& c : classes())
        if (sameName(c.name, name)) return &c;
    return nullptr;
}

bool builtInControl(LPCSTR name, WindowKind* kind) {
    if (!name || isAtom(name)) return false;
    std::string n(name);
    if (sameName(n, "EDIT")) *kind = WindowKind::Edit;
    else if (sameName(n, "BUTTON")) *kind = WindowKind::Button;
    else if (sameName(n, "STATIC")) *kind = WindowKind::Static;
    else if (sameName(n, WC_LISTVIEWA)) *kind = WindowKind::ListView;
    else if (sameName(n, TRACKBAR_CLASSA)) *kind = WindowKind::Trackbar;
    else return false;
    return true;
}

HWND topLevelOf(HWND window) {
    WindowRecord* record = recordOf(window);
    while (record && record->kind != WindowKind::TopLevel) record = recordOf(record->parent);
    return record ? record->handle : nullptr;
}

// CW_USEDEFAULT size: 640 x 480, at most 90% of the screen.
QSize defaultSize(const QRect& screen) {
    return QSize(std::min(640, screen.width() * 9 / 10), std::min(480, screen.height() * 9 / 10));
}

// Where an owned window with a default position does not cover its owner: to the right of it,
// else below it, where the screen has room for the whole window. A place another window of the
// same owner already opened at moves on diagonally, so that one does not hide the other.
bool placeBesideOwner(const QRect& screen, HWND owner, QRect& window) {
    constexpr int gap = 4, cascadeStep = 26, nearEnough = 4;
    const QRect ownerRect = outerGeometryOf(owner);
    std::vector<QPoint> taken;
    for (HWND sibling : ownedBy(owner))
        if (IsWindowVisible(sibling)) taken.push_back(outerGeometryOf(sibling).topLeft());
    auto isTaken = [&](QPoint corner) {
        for (QPoint t : taken)
            if ((t - corner).manhattanLength() <= nearEnough) return true;
        return false;
    };
    QRect right(QPoint(ownerRect.right() + 1 + gap, ownerRect.top()), window.size());
    QRect below(QPoint(ownerRect.left(), ownerRect.bottom() + 1 + gap), window.size());
    for (QRect place : {right, below}) {
        for (int moves = 0; moves < 8 && isTaken(place.topLeft()); ++moves)
            place.translate(cascadeStep, cascadeStep);
        if (screen.contains(place) && !isTaken(place.topLeft())) {
            window = place;
            return true;
        }
    }
    return false;
}

// CW_USEDEFAULT: beside the owner where there is room, else cascading from near the top left.
// A default size is that of a window without a menu bar; a window made with one is taller by
// the bar, so that its client area is the same.
QRect defaultPlacement(int x, int y, int width, int height, HWND owner, const WindowRecord* made = nullptr) {
    static int cascade = 0;
    QRect screen(0, 0, 1024, 768);
    if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->availableGeometry();
    QRect r;
    r.setSize(width == CW_USEDEFAULT ? defaultSize(screen) : QSize(width, height));
    if (width == CW_USEDEFAULT && made) r.setHeight(r.height() + menuBarHeight(*made, r.width()));
    if (x != CW_USEDEFAULT) {
        r.moveTo(x, y);
    } else if (!(recordOf(owner) && placeBesideOwner(screen, owner, r))) {
        int step = 26 * (cascade++ % 8);
        r.moveTo(screen.left() + 30 + step, screen.top() + 30 + step);
    }
    return r;
}

void sendDestroyToTree(HWND window) {
    if (WindowRecord* record = recordOf(window)) record->destroying = true;
    callWindowProcedure(window, WM_DESTROY, 0, 0);
    for (HWND child : childrenOf(window)) sendDestroyToTree(child);
}

void collectTree(HWND window, std::vector<HWND>& out) {
    out.push_back(window);
    for (HWND child : childrenOf(window)) collectTree(child, out);
}
}  // namespace

ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || isAtom(windowClass->lpszClassName) ||
        !windowClass->lpszClassName[0] || !windowClass->lpfnWndProc)
        return 0;
    if (findClass(windowClass->lpszClassName)) return 0;
    WindowClassRecord c;
    c.name = windowClass->lpszClassName;
    c.style = windowClass->style;
    c.procedure = windowClass->lpfnWndProc;
    c.background = windowClass->hbrBackground;
    c.icon = windowClass->hIcon;
    c.cursor = windowClass->hCursor;
    classes().push_back(c);
    return static_cast<ATOM>(kFirstAtom + classes().size() - 1);
}

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menuOrId,
                            HINSTANCE instance, LPVOID createParams) {
    if (!QGuiApplication::instance()) return nullptr;
    prepareApplication();
    const bool child = (style & WS_CHILD) != 0;
    if (child && !recordOf(parent)) return nullptr;

    WindowKind kind = child ? WindowKind::CustomChild : WindowKind::TopLevel;
    WindowClassRecord windowClass;
    if (child && builtInControl(className, &kind)) {
        windowClass.name = className;
    } else if (const WindowClassRecord* found = findClass(className)) {
        windowClass = *found;
    } else {
        return nullptr;
    }

    WindowRecord& record = addWindowRecord();
    HWND window = record.handle;
    record.kind = kind;
    record.windowClass = windowClass;
    record.style = style;
    record.caption = windowName ? windowName : "";
    if (child) {
        record.parent = parent;
        record.id = static_cast<int>(reinterpret_cast<uintptr_t>(menuOrId));
    } else {
        record.owner = topLevelOf(parent);
    }

    const bool hasClient = hasClientArea(record);
    if (hasClient && windowsWithoutWidgets()) {
        record.withoutWidget = true;
        if (kind == WindowKind::TopLevel) {
            QRect placement = defaultPlacement(x, y, width, height, record.owner);
            applyOuterGeometry(window, placement.x(), placement.y(), placement.width(), placement.height(), true);
            if (menuOrId) SetMenu(window, menuOrId);
        } else {
            applyOuterGeometry(window, x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y,
                               width == CW_USEDEFAULT ? 0 : width, height, true);
        }
    } else if (!hasClient && kind != WindowKind::ListView && controlsWithoutWidgets()) {
        initControlWithoutWidget(record, windowName);  // a list view keeps its rows in its widget
    }
#if QVT_WITH_WIDGETS
    else if (kind == WindowKind::TopLevel) {
        WindowRecord* owner = recordOf(record.owner);
        auto* frame = new FrameWidget(window, owner ? owner->widget.data() : nullptr);
        record.widget = frame;
        record.client = new ClientWidget(window, frame);
        if (style & WS_VSCROLL) {
            auto* bar = new QScrollBar(Qt::Vertical, frame);
            bar->setFocusPolicy(Qt::NoFocus);
            bar->setRange(record.scrollMin, record.scrollMax);
            bar->setPageStep(1);
            record.verticalBar = bar;
            connectScrollBar(window, bar);
        }
        frame->setWindowTitle(fromProgramText(record.caption.c_str()));
        applyClassIcon(record);
        if (menuOrId) SetMenu(window, menuOrId);
        QRect placement = defaultPlacement(x, y, width, height, record.owner, recordOf(window));
        applyOuterGeometry(window, placement.x(), placement.y(), placement.width(), placement.height(), true);
    } else if (kind == WindowKind::CustomChild) {
        auto* client = new ClientWidget(window, clientWidgetOf(parent));
        record.widget = client;
        record.client = client;
        applyClassIcon(record);
        client->setGeometry(x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y,
                            std::max(0, width == CW_USEDEFAULT ? 0 : width), std::max(0, height));
        clientSizeChanged(window);
    } else {
        QWidget* control = createControlWidget(record, windowName, clientWidgetOf(parent));
        record.widget = control;
        tagWidget(control, window);
        control->setGeometry(x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y,
                             std::max(0, width == CW_USEDEFAULT ? 0 : width), std::max(0, height));
    }
    if ((style & WS_DISABLED) && record.widget) record.widget->setEnabled(false);
#else
    else {  // a list view cannot be made without its widget
        removeWindowRecord(window);
        return nullptr;
    }
#endif

    if (kind == WindowKind::TopLevel || kind == WindowKind::CustomChild) {
        CREATESTRUCTA create{createParams, instance, menuOrId, parent, height, width, y, x,
                             static_cast<LONG>(style), windowName, className, exStyle};
        LRESULT result = callWindowProcedure(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
        if (result == -1) {
            DestroyWindow(window);
            return nullptr;
        }
    }
    WindowRecord* created = recordOf(window);
    if (!created) return nullptr;  // the procedure destroyed it during WM_CREATE
    created->created = true;
    created->lastClientSize = QSize(-1, -1);  // report the size once, with WM_SIZE
    if (created->client || (created->withoutWidget && hasClientArea(*created))) layoutFrame(window);

    if (style & WS_VISIBLE) ShowWindow(window, SW_SHOW);
#if QVT_WITH_WIDGETS
    else if (child && recordOf(window) && recordOf(window)->widget) recordOf(window)->widget->hide();
#endif
    return recordOf(window) ? window : nullptr;
}

BOOL WINAPI DestroyWindow(HWND window) {
    WindowRecord* record = recordOf(window);
    if (!record) return FALSE;
    if (record->destroying) return TRUE;  // already on its way (e.g. from its own WM_DESTROY)
    record->destroying = true;
#if QVT_WITH_WIDGETS
    if (record->widget) record->widget->hide();
#endif

    for (HWND owned : ownedBy(window)) DestroyWindow(owned);
    sendDestroyToTree(window);

    std::vector<HWND> tree;
    collectTree(window, tree);
    QPointer<QWidget> widget = recordOf(window) ? recordOf(window)->widget : nullptr;
    for (HWND h : tree) {
        forgetFocus(h);
        destroyWindowMenu(h);
        removeWindowRecord(h);
    }
    // The widget may be running the Qt handler that led here (a click, a paint): delete later.
    if (widget) widget->deleteLater();
    return TRUE;
}

BOOL WINAPI IsWindow(HWND window) { return recordOf(window) ? TRUE : FALSE; }

BOOL WINAPI ShowWindow(HWND window, int command) {
    WindowRecord* record = recordOf(window);
    if (!record || !record->widget) return FALSE;
#if QVT_WITH_WIDGETS
    QWidget* widget = record->widget;
    BOOL wasVisible = !widget->isHidden();
    if (command == SW_HIDE) {
        widget->hide();
        record->style &= ~static_cast<DWORD>(WS_VISIBLE);
        return wasVisible;
    }
    record->style |= WS_VISIBLE;
    if (record->kind != WindowKind::TopLevel) {
        widget->show();
        return wasVisible;
    }
    // A window without a dialog manager has the focus itself when it is activated.
    if (record->client && !widget->focusWidget()) record->client->setFocus(Qt::OtherFocusReason);
    widget->setAttribute(Qt::WA_ShowWithoutActivating,
                         command == SW_SHOWNOACTIVATE || command == SW_SHOWNA || command == SW_SHOWMINNOACTIVE);
    switch (command) {
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE: widget->showMinimized(); break;
        case SW_SHOWMAXIMIZED: widget->showMaximized(); break;
        case SW_SHOWNORMAL:
        case SW_RESTORE: widget->showNormal(); break;
        default: widget->show(); break;
    }
    // Showing a window activates it, so that the keys go to the window just opened. Without a
    // window manager nobody else would hand it the focus.
    if (!widget->testAttribute(Qt::WA_ShowWithoutActivating) && command != SW_SHOWMINIMIZED &&
        command != SW_MINIMIZE) {
        widget->raise();
        widget->activateWindow();
    }
    return wasVisible;
#else
    (void)command;
    return FALSE;
#endif
}

BOOL WINAPI IsWindowVisible(HWND window) {
#if QVT_WITH_WIDGETS
    QWidget* widget = widgetOf(window);
    return widget && widget->isVisible() ? TRUE : FALSE;
#else
    (void)window;
    return FALSE;
#endif
}

BOOL WINAPI GetWindowRect(HWND window, LPRECT rect) {
    if (!rect || !recordOf(window)) return FALSE;
    const QRect outer = outerGeometryOf(window);
    *rect = RECT{outer.left(), outer.top(), outer.left() + outer.width(), outer.top() + outer.height()};
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    WindowRecord* record = recordOf(window);
    if (!record) return FALSE;
    applyOuterGeometry(window, x, y, width, height, true);
#if QVT_WITH_WIDGETS
    if (repaint && recordOf(window) && recordOf(window)->widget) recordOf(window)->widget->update();
#else
    (void)repaint;
#endif
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND window, LPRECT rect) {
    if (!rect || !recordOf(window)) return FALSE;
    QSize size = clientSizeOf(window);
    *rect = RECT{0, 0, size.width(), size.height()};
    return TRUE;
}

BOOL WINAPI EnableWindow(HWND window, BOOL enable) {
    WindowRecord* record = recordOf(window);
    if (record && record->withoutWidget) {  // no focus to hand on: only the state changes
        const BOOL wasDisabled = (record->style & WS_DISABLED) ? TRUE : FALSE;
        if (enable) record->style &= ~static_cast<DWORD>(WS_DISABLED);
        else record->style |= WS_DISABLED;
        if ((wasDisabled != FALSE) == (enable != FALSE)) SendMessageA(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
        return wasDisabled;
    }
    if (!record || !record->widget) return FALSE;
#if QVT_WITH_WIDGETS
    BOOL wasDisabled = record->widget->testAttribute(Qt::WA_Disabled) ? TRUE : FALSE;
    // A control that loses the focus by being disabled hands it to the window that holds it,
    // not to the next control as Qt would: that window's own keys work again.
    QWidget* focusOfTopLevel = record->widget->window()->focusWidget();
    const bool hadFocus = !enable && record->kind != WindowKind::TopLevel && focusOfTopLevel &&
                          (focusOfTopLevel == record->widget || record->widget->isAncestorOf(focusOfTopLevel));
    record->widget->setEnabled(enable != FALSE);
    if (hadFocus) {
        if (QWidget* holder = clientWidgetOf(record->parent)) holder->setFocus(Qt::OtherFocusReason);
    }
    record = recordOf(window);
    if (!record) return wasDisabled;
    if (enable) record->style &= ~static_cast<DWORD>(WS_DISABLED);
    else record->style |= WS_DISABLED;
    if ((wasDisabled != FALSE) == (enable != FALSE)) SendMessageA(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
#else
    return FALSE;
#endif
}

BOOL WINAPI IsWindowEnabled(HWND window) {
    WindowRecord* record = recordOf(window);
    if (record && record->withoutWidget) return (record->style & WS_DISABLED) ? FALSE : TRUE;
    return record && record->widget && !record->widget->testAttribute(Qt::WA_Disabled) ? TRUE : FALSE;
}

HWND WINAPI GetParent(HWND window) {
    WindowRecord* record = recordOf(window);
    return record ? record->parent : nullptr;
}
