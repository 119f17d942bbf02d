// Menus: a menu bar (CreateMenu) becomes a QMenuBar above the client area when SetMenu puts it
// on a window; popup menus are QMenus. Items carry their command ID; choosing one sends
// WM_COMMAND to the window. Menus never take the keyboard focus from the window's controls.
// A check mark is a checked QAction; a radio group is an exclusive QActionGroup. Without
// widgets menus are their items alone: nothing can show them.
#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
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
    QMenu* qmenu = nullptr;  // popups that can be shown; deleted with the window whose bar shows it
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
    // Without a display no menu can open: its items, checks and commands are kept as data
    // alone, as a menu bar's are, without the QMenu and actions that would show them.
#if QVT_WITH_WIDGETS
    if (popup && !qtplatform::runningWithoutDisplay()) {
        menu->qmenu = new QMenu;
        // A popup of a window's menu bar tells the window it is about to open.
        QObject::connect(menu->qmenu, &QMenu::aboutToShow, menu->qmenu, [menu] {
            if (HWND window = findMenu(menu) ? menu->window : nullptr)
                SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
        });
    }
#endif
    return menu;
}

#if QVT_WITH_WIDGETS
QAction* makeAction(const HMENU__::Item& item, QObject* parent, HMENU owner) {
    const QString text = qtplatform::fromProgramText(item.text.c_str());
    auto* action = new QAction(text, parent);
    action->setData(QVariant::fromValue<qulonglong>(item.item));
    // The key named after a tab works as on the platform's accelerators: in the whole window,
    // whichever control has the focus. QMenu shows the text after the tab as the key column.
    // A key of the whole program is chosen there, wherever this item is.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        const QKeySequence key(text.mid(tab + 1), QKeySequence::PortableText);
        if (!key.isEmpty() && !qtplatform::isProgramKey(key)) {
            action->setShortcut(key);
            action->setShortcutContext(Qt::WindowShortcut);
        }
    }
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
#endif

void buildBar(HWND window);

// Where an item lives: its menu and its index there.
struct ItemPlace {
    HMENU menu = nullptr;
    size_t index = 0;
};

// The item with the command ID in the menu or its submenus (depth-first, in order), or the
// one at a position of the menu itself; separators and submenus are no items to check.
bool findItem(HMENU menu, UINT item, UINT flags, ItemPlace& place, int depth = 0) {
    if (!findMenu(menu) || depth > 16) return false;
    auto checkable = [](const HMENU__::Item& entry) { return !(entry.flags & (MF_SEPARATOR | MF_POPUP)); };
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size() || !checkable(menu->items[item])) return false;
        place = ItemPlace{menu, item};
        return true;
    }
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const HMENU__::Item& entry = menu->items[i];
        if (entry.flags & MF_POPUP) {
            if (findItem(reinterpret_cast<HMENU>(entry.item), item, flags, place, depth + 1)) return true;
        } else if (checkable(entry) && entry.item == item) {
            place = ItemPlace{menu, i};
            return true;
        }
    }
    return false;
}

// The QAction that shows an item of a popup menu (actions are added one per item, in order).
QAction* actionOf(const ItemPlace& place) {
#if !QVT_WITH_WIDGETS
    (void)place;
    return nullptr;
#else
    if (!place.menu->qmenu) return nullptr;
    const QList<QAction*> actions = place.menu->qmenu->actions();
    if (place.index >= size_t(actions.size())) return nullptr;
    QAction* action = actions[qsizetype(place.index)];
    return action->data().toULongLong() == place.menu->items[place.index].item ? action : nullptr;
#endif
}

// Brings an item's check state onto what shows it: its action, or the bar it sits in.
void showCheck(const ItemPlace& place) {
    const HMENU__::Item& entry = place.menu->items[place.index];
    if (QAction* action = actionOf(place)) {
        action->setCheckable(true);
        action->setChecked((entry.flags & MF_CHECKED) != 0);
    } else if (!place.menu->popup && place.menu->window) {
        buildBar(place.menu->window);
    }
}

#if QVT_WITH_WIDGETS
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
#else
void buildBar(HWND) {}
#endif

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
#if QVT_WITH_WIDGETS
    if (menu->qmenu) addItem(menu->qmenu, entry, menu);
#endif
    if (menu->window) attachToWindow(menu, menu->window);
    return TRUE;
}

DWORD WINAPI CheckMenuItem(HMENU menu, UINT item, UINT check) {
    ItemPlace place;
    if (!findItem(menu, item, check, place)) return DWORD(-1);
    UINT& flags = place.menu->items[place.index].flags;
    const DWORD before = (flags & MF_CHECKED) ? MF_CHECKED : MF_UNCHECKED;
    flags = (check & MF_CHECKED) ? (flags | MF_CHECKED) : (flags & ~UINT(MF_CHECKED));
    showCheck(place);
    return before;
}

BOOL WINAPI CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
    if (check < first || check > last) return FALSE;
    ItemPlace chosen;
    if (!findItem(menu, check, flags, chosen)) return FALSE;
    QActionGroup* group = nullptr;
    for (UINT item = first; item <= last && item >= first; ++item) {
        ItemPlace place;
        if (!findItem(menu, item, flags, place) || place.menu != chosen.menu) continue;
        HMENU__::Item& entry = place.menu->items[place.index];
        entry.flags = item == check ? (entry.flags | MF_CHECKED) : (entry.flags & ~UINT(MF_CHECKED));
        if (QAction* action = actionOf(place)) {
            // One exclusive group, which the style draws with radio marks.
            if (!group) group = action->actionGroup();
            if (!group) {
                group = new QActionGroup(place.menu->qmenu);
                group->setExclusive(true);
            }
            if (action->actionGroup() != group) group->addAction(action);
        }
        showCheck(place);
        if (item == last) break;
    }
    return TRUE;
}

BOOL WINAPI SetMenu(HWND window, HMENU menu) {
    WindowRecord* record = recordOf(window);
    if (!record || record->kind != WindowKind::TopLevel || (menu && !findMenu(menu))) return FALSE;
    record->menu = menu;
    // A menu bar that can never be seen is not built: its widget, style and font would cost
    // more than the rest of a render's start. The menu and its check marks are kept as data.
#if QVT_WITH_WIDGETS
    if (menu && !record->menuBar && !runningWithoutDisplay()) {
        auto* bar = new QMenuBar(record->widget);
        bar->setNativeMenuBar(false);  // inside the window, above the client area
        record->menuBar = bar;
    }
#endif
    attachToWindow(menu, window);
    buildBar(window);
#if QVT_WITH_WIDGETS
    if (record->menuBar) record->menuBar->setVisible(menu != nullptr);
#endif
    layoutFrame(window);
    return TRUE;
}

HMENU WINAPI GetMenu(HWND window) {
    WindowRecord* record = recordOf(window);
    return record ? record->menu : nullptr;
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
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    QAction* chosen = nullptr;
#if QVT_WITH_WIDGETS
    {
        ModalLoopScope modal;
        chosen = menu->qmenu->exec(QPoint(x, y));
    }
#else
    (void)x;
    (void)y;
#endif
    if (!chosen || !chosen->data().isValid()) return 0;
    const WPARAM id = static_cast<WPARAM>(chosen->data().toULongLong());
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(id);
    if (!IsWindow(window)) return FALSE;
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return TRUE;
}

