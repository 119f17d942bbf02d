// Menus: a menu bar (CreateMenu) becomes a QMenuBar above the client area when SetMenu puts it
// on a window; popup menus are QMenus. Items carry their command ID; choosing one sends
// WM_COMMAND to the window. Menus never take the keyboard focus from the window's controls.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/windows/window_handles.h"
#include "platform/qt/text_encoding.h"

struct HMENU__ {
    struct Item {
        UINT flags;
        UINT_PTR item;
        std::string text;
    };
    bool popup = false;
    HWND window = nullptr;  // the window whose menu bar shows this menu (set by SetMenu)
    std::vector<Item> items;
    QMenu* qmenu = nullptr;  // popup menus only; deleted with the window whose bar shows it
};

namespace {
std::vector<std::unique_ptr<HMENU__>>& menus() {
    static std::vector<std::unique_ptr<HMENU__>> all;
    return all;
}

HMENU findMenu(HMENU menu) {
    for (auto& m : menus())
        if (m.get() == menu) return menu;
    return nullptr;
}

HMENU newMenu(bool popup) {
    menus().push_back(std::make_unique<HMENU__>());
    HMENU menu = menus().back().get();
    menu->popup = popup;
    if (popup) menu->qmenu = new QMenu;
    return menu;
}

QAction* makeAction(const HMENU__::Item& item, QObject* parent, HMENU owner) {
    auto* action = new QAction(qtplatform::fromProgramText(item.text.c_str()), parent);
    action->setData(QVariant::fromValue<qulonglong>(item.item));
    const WPARAM id = static_cast<WPARAM>(item.item);
    QObject::connect(action, &QAction::triggered, action, [owner, id] {
        if (HWND window = findMenu(owner) ? owner->window : nullptr)
            SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    });
    action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    if (item.flags & MF_CHECKED) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    return action;
}

// Adds one item to a Qt menu or menu bar (both are QWidgets taking actions).
void addItem(QWidget* target, const HMENU__::Item& item, HMENU owner) {
    if (item.flags & MF_SEPARATOR) {
        auto* separator = new QAction(target);
        separator->setSeparator(true);
        target->addAction(separator);
    } else if (item.flags & MF_POPUP) {
        HMENU sub = findMenu(reinterpret_cast<HMENU>(item.item));
        if (!sub || !sub->qmenu) return;
        sub->qmenu->setTitle(qtplatform::fromProgramText(item.text.c_str()));
        target->addAction(sub->qmenu->menuAction());
    } else {
        target->addAction(makeAction(item, target, owner));
    }
}

void buildBar(HWND window) {
    using namespace qtplatform;
    WindowRecord* record = recordOf(window);
    if (!record || !record->menuBar) return;
    QMenuBar* bar = record->menuBar;
    bar->clear();
    if (HMENU menu = findMenu(record->menu))
        for (const auto& item : menu->items) addItem(bar, item, menu);
}

// A menu and every popup below it, each once, however the popups are shared or nested.
void collectMenuTree(HMENU menu, std::vector<HMENU>& tree) {
    if (!findMenu(menu) || std::find(tree.begin(), tree.end(), menu) != tree.end()) return;
    tree.push_back(menu);
    for (const auto& item : menu->items)
        if (item.flags & MF_POPUP) collectMenuTree(reinterpret_cast<HMENU>(item.item), tree);
}

// Every menu shown from a window's bar sends its commands to that window.
void attachToWindow(HMENU menu, HWND window, int depth = 0) {
    if (!findMenu(menu) || depth > 16) return;
    menu->window = window;
    for (const auto& item : menu->items)
        if (item.flags & MF_POPUP) attachToWindow(reinterpret_cast<HMENU>(item.item), window, depth + 1);
}
}  // namespace

namespace qtplatform {

// As on Win32, the menu a window shows goes with the window, its popups included.
void destroyWindowMenu(HWND window) {
    WindowRecord* record = recordOf(window);
    if (!record || !record->menu) return;
    std::vector<HMENU> tree;
    collectMenuTree(record->menu, tree);
    record->menu = nullptr;
    for (HMENU menu : tree) {
        // The command that destroys the window may be running inside this very menu.
        if (menu->qmenu) menu->qmenu->deleteLater();
        auto& all = menus();
        all.erase(std::find_if(all.begin(), all.end(), [menu](const auto& m) { return m.get() == menu; }));
    }
}

}  // namespace qtplatform

using namespace qtplatform;

HMENU WINAPI CreateMenu(void) { return newMenu(false); }
HMENU WINAPI CreatePopupMenu(void) { return newMenu(true); }

BOOL WINAPI AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text) {
    if (!findMenu(menu)) return FALSE;
    HMENU__::Item entry{flags, item, text && !(flags & MF_SEPARATOR) ? text : ""};
    if ((flags & MF_POPUP) && !findMenu(reinterpret_cast<HMENU>(item))) return FALSE;
    menu->items.push_back(entry);
    if (menu->qmenu) addItem(menu->qmenu, entry, menu);
    if (menu->window) attachToWindow(menu, menu->window);
    return TRUE;
}

BOOL WINAPI SetMenu(HWND window, HMENU menu) {
    WindowRecord* record = recordOf(window);
    if (!record || record->kind != WindowKind::TopLevel || (menu && !findMenu(menu))) return FALSE;
    record->menu = menu;
    if (menu && !record->menuBar) {
        auto* bar = new QMenuBar(record->widget);
        bar->setNativeMenuBar(false);  // inside the window, above the client area
        record->menuBar = bar;
    }
    attachToWindow(menu, window);
    buildBar(window);
    if (record->menuBar) record->menuBar->setVisible(menu != nullptr);
    layoutFrame(window);
    return TRUE;
}

BOOL WINAPI DrawMenuBar(HWND window) {
    WindowRecord* record = recordOf(window);
    if (!record || !record->menuBar) return FALSE;
    attachToWindow(record->menu, window);
    buildBar(window);
    layoutFrame(window);
    return TRUE;
}

BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND window, const RECT*) {
    if (!findMenu(menu) || !menu->qmenu || !recordOf(window)) return FALSE;
    // The actions send nothing while the menu is open: the choice is handed over below, after
    // the menu has closed, as the flags ask.
    menu->window = nullptr;
    QAction* chosen = nullptr;
    {
        ModalLoopScope modal;
        chosen = menu->qmenu->exec(QPoint(x, y));
    }
    if (!chosen || !chosen->data().isValid()) return 0;
    const WPARAM id = static_cast<WPARAM>(chosen->data().toULongLong());
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(id);
    if (!IsWindow(window)) return FALSE;
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return TRUE;
}
