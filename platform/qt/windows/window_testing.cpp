// Test hooks for windows (platform/testing_window.h): user input made of real Qt events.
#include <QAbstractButton>
#include <QHeaderView>
#include <QTreeView>
#include <QTreeWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "platform/qt/windows/window_handles.h"
#include "platform/testing_window.h"
#include "platform/qt/text_encoding.h"

using namespace qtplatform;

// Qt's own entry for a key that the window system delivers: it offers the key to the shortcut
// map (true when a shortcut took it). Exported by Qt Gui for its test library.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false,
                                               ushort count = 1);

namespace {
// Letters and digits pass straight through because their virtual key codes and Qt key codes are
// equal ('A' and Qt::Key_A are both 0x41). A key missing from the table becomes Qt::Key_unknown,
// which virtualKeyOf turns into 0, so ClientWidget ignores it; extend the table before a test
// presses a new key.
int qtKeyOf(int virtualKey) {
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) return virtualKey;
    switch (virtualKey) {
        case VK_LEFT: return Qt::Key_Left;
        case VK_UP: return Qt::Key_Up;
        case VK_RIGHT: return Qt::Key_Right;
        case VK_DOWN: return Qt::Key_Down;
        case VK_PRIOR: return Qt::Key_PageUp;
        case VK_NEXT: return Qt::Key_PageDown;
        case VK_HOME: return Qt::Key_Home;
        case VK_END: return Qt::Key_End;
        case VK_RETURN: return Qt::Key_Return;
        case VK_ESCAPE: return Qt::Key_Escape;
        case VK_TAB: return Qt::Key_Tab;
        case VK_BACK: return Qt::Key_Backspace;
        case VK_DELETE: return Qt::Key_Delete;
        case VK_SPACE: return Qt::Key_Space;
        default: return Qt::Key_unknown;
    }
}

// sendEvent delivers at once and does not take ownership, so both events can live on the stack and
// have been handled on return. It also bypasses the shortcut map, which is why pressKeyWith asks
// that map first.
void sendKey(QWidget* target, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

Qt::MouseButton qtButtonOf(int button) {
    switch (button) {
        case MK_LBUTTON: return Qt::LeftButton;
        case MK_RBUTTON: return Qt::RightButton;
        case MK_MBUTTON: return Qt::MiddleButton;
        default: return Qt::NoButton;
    }
}

// Translates a mask of MK_ flags bit by bit: MK_LBUTTON | MK_RBUTTON gives LeftButton |
// RightButton. Other bits, such as MK_SHIFT, are dropped here; qtModifiersOf reads those.
Qt::MouseButtons qtButtonsOf(int buttons) {
    Qt::MouseButtons held;
    for (int b : {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON})
        if (buttons & b) held |= qtButtonOf(b);
    return held;
}

Qt::KeyboardModifiers qtModifiersOf(int keys) {
    Qt::KeyboardModifiers held;
    if (keys & MK_SHIFT) held |= Qt::ShiftModifier;
    if (keys & MK_CONTROL) held |= Qt::ControlModifier;
    return held;
}

// The event goes directly to the client widget, whatever lies under the point on the screen. The
// added 0.5 aims at the middle of the pixel: (10, 20) is sent as (10.5, 20.5).
void sendMouse(HWND window, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held, int keys) {
    QWidget* client = clientWidgetOf(window);
    if (!client) return;
    QPointF local(x + 0.5, y + 0.5);
    QMouseEvent event(type, local, client->mapToGlobal(local), button, held, qtModifiersOf(keys));
    QCoreApplication::sendEvent(client, &event);
}

// Declared ahead because choosePopupItem uses it before its definition.
QAction* findAction(const QList<QAction*>& actions, int id, QMenu** holder, QMenu* in);

// Set by choosePopupMenuItemWhenShown and consumed by the timer-driven choosePopupItem, so one
// choice can wait at a time. 0 is a waiting choice too: it matches no item and closes the popup.
int popupChoice = -1;  // -1: none waiting
std::string popupOutline;

// A popup's items as lines, submenus indented under their title; a checked item ends in
// " [x]".
void outlinePopup(const QList<QAction*>& actions, int depth, std::string& out) {
    // Each level adds two spaces, so an item in a submenu of a submenu starts after four. Texts
    // are written as the action holds them, with any mnemonic ampersand.
    for (QAction* action : actions) {
        out += std::string(2 * depth, ' ');
        out += action->isSeparator() ? std::string("-") : action->text().toStdString();
        if (action->isCheckable() && action->isChecked()) out += " [x]";
        out += '\n';
        if (action->menu()) outlinePopup(action->menu()->actions(), depth + 1, out);
    }
}

// One step of the choice, run from a timer inside the popup's own event loop. A step either ends
// the choice by setting popupChoice to -1 or books another step 10 ms later with one try fewer, so
// waiting for a menu that never opens comes to an end.
void choosePopupItem(int triesLeft) {
    if (popupChoice < 0) return;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // triesLeft is captured by value because the timer fires after this call has returned.
    auto retry = [triesLeft] {
        if (triesLeft > 0) QTimer::singleShot(10, [triesLeft] { choosePopupItem(triesLeft - 1); });
    };
    if (!menu) return retry();
    // The outline is the menu as it opened; a submenu opened on the way to the item adds none.
    if (popupOutline.empty()) outlinePopup(menu->actions(), 0, popupOutline);
    // An id of 0 skips the search and, like an id the menu lacks, takes the Escape path below.
    // Without that key the popup's loop would go on waiting for input.
    int id = popupChoice;
    QMenu* holder = nullptr;
    QAction* item = id > 0 ? findAction(menu->actions(), id, &holder, menu) : nullptr;
    if (!item) {
        // Cleared before the key is sent, so that a step run while the key is being handled finds
        // nothing waiting.
        popupChoice = -1;
        sendKey(menu, Qt::Key_Escape, QString());
        return;
    }
    // Each step opens one level only. For an item two submenus deep, the first step opens the
    // outer submenu, the second finds that one as the active popup and opens the inner, and the
    // third finds holder equal to menu and presses Return.
    if (holder != menu) {
        // The item is in a submenu: open the one on its way and go on from there.
        for (QAction* action : menu->actions()) {
            QMenu* sub = action->menu();
            // Only a place for findAction to write to; the question here is whether this submenu
            // contains the item at any depth.
            QMenu* inner = nullptr;
            if (sub && findAction(sub->actions(), id, &inner, sub)) {
                menu->setActiveAction(action);
                sendKey(menu, Qt::Key_Right, QString());
                break;
            }
        }
        // popupChoice stays set, so the next step carries on from the submenu once it is the
        // active popup.
        return retry();
    }
    popupChoice = -1;
    menu->setActiveAction(item);
    sendKey(menu, Qt::Key_Return, QString());
}

// Searches depth first, so the first of several items with the same id wins. An action that opens
// a submenu never matches itself. *holder is written only on a match and receives the menu
// directly containing the item, or the caller's own `in` for the outermost list. The isValid test
// matters because an empty QVariant converts to 0 and would match id 0.
QAction* findAction(const QList<QAction*>& actions, int id, QMenu** holder, QMenu* in) {
    for (QAction* action : actions) {
        if (QMenu* sub = action->menu()) {
            if (QAction* found = findAction(sub->actions(), id, holder, sub)) return found;
        } else if (!action->isSeparator() && action->data().isValid() && action->data().toInt() == id) {
            *holder = in;
            return action;
        }
    }
    return nullptr;
}
}  // namespace

namespace testing_hooks {

void makeControlsWithoutWidgets(bool on) { qtplatform::askForControlsWithoutWidgets(on); }

void makeBackingImagesWhenNeeded(bool on) { qtplatform::askForBackingImagesWhenNeeded(on); }

void makeWindowsWithoutWidgets(bool on) { qtplatform::askForWindowsWithoutWidgets(on); }

// Handling one event can post others, hence several rounds; the fixed number keeps handlers that
// go on posting from adding more. Deferred deletions are sent explicitly because processEvents
// alone can leave objects given to deleteLater alive.
void processPendingEvents() {
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// True means that a modal widget was there and was asked to close; it may still have refused.
bool closeActiveModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return false;
    modal->close();
    return true;
}

// On a FrameWidget, close() does not close anything by itself: closeEvent ignores the event and
// sends WM_CLOSE, and the window procedure decides what happens.
void clickCloseBox(HWND window) {
    if (QWidget* widget = widgetOf(window)) widget->close();
}

void typeIntoControl(HWND control, const char* text) {
    QWidget* widget = widgetOf(control);
    if (!widget || !text) return;
    // One key a character of the UTF-8 text (a character outside the BMP is one key too).
    const QString typed = fromProgramText(text);
    // The characters travel as the events' text, with Qt::Key_unknown as the key; only a newline
    // gets a real key, Return.
    for (qsizetype i = 0; i < typed.size(); ++i) {
        if (typed[i] == QLatin1Char('\n')) {
            sendKey(widget, Qt::Key_Return, QStringLiteral("\r"));
            continue;
        }
        // U+1F600 takes two QChars, so count is 2 and both go out in one event; the extra step of
        // i below then skips the second half. A high surrogate at the very end is sent alone,
        // which keeps i + 1 within the text.
        qsizetype count = typed[i].isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
        sendKey(widget, Qt::Key_unknown, typed.mid(i, count));
        i += count - 1;
    }
}

// Sends the key to the focus widget of the window's top-level, or to the client area if nothing
// there has the focus. Unlike pressKeyWith it neither activates the window nor tries shortcuts, so
// menu keys do not work through it.
void pressKey(HWND window, int virtualKey) {
    QWidget* widget = widgetOf(window);
    if (!widget) return;
    QWidget* target = widget->window()->focusWidget();
    if (!target) target = clientWidgetOf(window);
    sendKey(target, qtKeyOf(virtualKey), QString());
}

void clickButton(HWND button) {
    QWidget* widget = widgetOf(button);
    if (!widget) return;
    // A click by the user gives the focus to what takes it on clicks (Qt does this only for
    // events that come from the window system).
    if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus)) widget->setFocus(Qt::MouseFocusReason);
    QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    // The held buttons describe the state after the event, so the press lists the left button and
    // the release lists none.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

void clickListHeader(HWND list, int column) {
    auto* view = qobject_cast<QTreeView*>(widgetOf(list));
    if (!view) return;
    QHeaderView* header = view->header();
    // The position already allows for horizontal scrolling. A section at 100 that is 60 wide is
    // clicked at 130, away from the edges, where a press would start a resize instead of a sort.
    QPointF centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2.0, header->height() / 2.0);
    // A header is a scroll area, so its mouse events have to go to the viewport.
    QWidget* target = header->viewport();
    QPointF global = target->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

void selectListRows(HWND list, const std::vector<int>& rows) {
    auto* view = qobject_cast<QTreeWidget*>(widgetOf(list));
    if (!view) return;
    // Setting items selected adds to what is there in a multi-selection list, so the old selection
    // has to go first. Rows out of range yield no item and are skipped.
    view->clearSelection();
    for (int row : rows)
        if (QTreeWidgetItem* item = view->topLevelItem(row)) item->setSelected(true);
    view->setFocus(Qt::OtherFocusReason);
}

// Returns the column that carries the arrow, or -1 when there is none; `up` is then left
// untouched.
int listSortArrow(HWND list, bool& up) {
    auto* view = qobject_cast<QTreeView*>(widgetOf(list));
    if (!view || !view->header()->isSortIndicatorShown()) return -1;
    up = view->header()->sortIndicatorOrder() == Qt::DescendingOrder;  // drawn pointing up
    return view->header()->sortIndicatorSection();
}

// Returns false if the window has no menu bar or no item has this id. True means that the item was
// found and tried, not that a command ran: a disabled item does nothing.
bool chooseMenuItem(HWND window, int commandId) {
    WindowRecord* record = recordOf(window);
    if (!record || !record->menuBar) return false;
    // The command may destroy the window and its menus, so the bar and the menu are held by
    // QPointer and tested again afterwards.
    QPointer<QMenuBar> bar = record->menuBar;
    QMenu* holder = nullptr;
    QAction* item = findAction(bar->actions(), commandId, &holder, nullptr);
    if (!item) return false;
    if (!holder) {  // an item right on the bar
        item->trigger();
        return true;
    }
    // Open the menu as a click on the bar does, then choose the item with the keyboard.
    QMenu* top = holder;
    // Climbs from the menu holding the item to the one on the bar. For an item in "Recent" under
    // "File", the action of "Recent" is not on the bar, so the step goes to the menu it is
    // attached to, "File", whose action is, and the loop ends.
    while (top->menuAction() && !bar->actions().contains(top->menuAction())) {
        QWidget* parent = top->menuAction()->associatedObjects().isEmpty()
                              ? nullptr
                              : qobject_cast<QWidget*>(top->menuAction()->associatedObjects().first());
        QMenu* up = qobject_cast<QMenu*>(parent);
        if (!up) break;
        top = up;
    }
    // Menus open only for a visible window. For a hidden one, or for an item in a submenu that
    // this did not open, the item is triggered directly below.
    if (record->widget && record->widget->isVisible()) {
        bar->setActiveAction(top->menuAction());
        QCoreApplication::processEvents();
    }
    QPointer<QMenu> menu = holder;
    if (menu->isVisible()) {
        menu->setActiveAction(item);
        sendKey(menu, Qt::Key_Return, QString());
    } else {
        item->trigger();
    }
    // Leaves no menu open and no title highlighted for the next step of a test.
    if (menu && menu->isVisible()) menu->hide();
    if (bar) bar->setActiveAction(nullptr);
    QCoreApplication::processEvents();
    return true;
}

// Uses the same layout as the popup outline but without the marks for checked items. A window
// without a menu bar gives an empty string.
std::string menuBarOutline(HWND window) {
    WindowRecord* record = recordOf(window);
    if (!record || !record->menuBar) return {};
    std::string out;
    // A std::function, since the lambda has to call itself by name for submenus.
    std::function<void(const QList<QAction*>&, int)> walk = [&](const QList<QAction*>& actions, int depth) {
        for (QAction* action : actions) {
            out += std::string(2 * depth, ' ');
            out += action->isSeparator() ? std::string("-") : action->text().toStdString();
            out += '\n';
            if (action->menu()) walk(action->menu()->actions(), depth + 1);
        }
    };
    walk(record->menuBar->actions(), 0);
    return out;
}

// triggerAction moves the bar the way a user's click on it does, with the same signals, so the
// code listening to the bar runs. Other requests, and windows without a vertical bar, do nothing.
void useScrollBar(HWND window, int request) {
    WindowRecord* record = recordOf(window);
    if (!record || !record->verticalBar) return;
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (request) {
        case SB_LINEUP: action = QAbstractSlider::SliderSingleStepSub; break;
        case SB_LINEDOWN: action = QAbstractSlider::SliderSingleStepAdd; break;
        case SB_PAGEUP: action = QAbstractSlider::SliderPageStepSub; break;
        case SB_PAGEDOWN: action = QAbstractSlider::SliderPageStepAdd; break;
        case SB_TOP: action = QAbstractSlider::SliderToMinimum; break;
        case SB_BOTTOM: action = QAbstractSlider::SliderToMaximum; break;
        default: return;
    }
    record->verticalBar->triggerAction(action);
}

void dragScrollThumb(HWND window, const int* positions, int count) {
    WindowRecord* record = recordOf(window);
    if (!record || !record->verticalBar) return;
    QPointer<QScrollBar> bar = record->verticalBar;
    // While the slider counts as down, each new position is reported as a drag movement; letting
    // go at the end reports the release. A handler may destroy the bar, so it is tested before
    // every step.
    bar->setSliderDown(true);
    for (int i = 0; i < count && bar; ++i) bar->setSliderPosition(positions[i]);
    if (bar) bar->setSliderDown(false);
}

void dragTrackbar(HWND trackbar, const int* positions, int count) {
    QPointer<QAbstractSlider> slider = qobject_cast<QAbstractSlider*>(widgetOf(trackbar));
    if (!slider) return;
    slider->setSliderDown(true);
    for (int i = 0; i < count && slider; ++i) slider->setSliderPosition(positions[i]);
    if (slider) slider->setSliderDown(false);
}

void turnWheel(HWND window, int notches) {
    QWidget* client = clientWidgetOf(window);
    if (!client) return;
    QPointF centre(client->width() / 2.0, client->height() / 2.0);
    // Qt measures the wheel in eighths of a degree, 120 to a notch, so 2 notches give 240.
    // Positive values turn away from the user.
    QWheelEvent wheel(centre, client->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(client, &wheel);
}

void pressMouse(HWND window, int x, int y, int button, int keys) {
    // Sent events do not move the focus as a real click would, so it is set here, before the
    // press. A disabled client area gets no focus.
    if (QWidget* client = clientWidgetOf(window); client && client->isEnabled()) client->setFocus(Qt::MouseFocusReason);
    sendMouse(window, QEvent::MouseButtonPress, x, y, qtButtonOf(button), qtButtonOf(button), keys);
}

void releaseMouse(HWND window, int x, int y, int button, int keys) {
    sendMouse(window, QEvent::MouseButtonRelease, x, y, qtButtonOf(button), Qt::NoButton, keys);
}

void moveMouse(HWND window, int x, int y, int buttonsHeld, int keys) {
    // A move has no button of its own, only the ones held during it.
    sendMouse(window, QEvent::MouseMove, x, y, Qt::NoButton, qtButtonsOf(buttonsHeld), keys);
}

void clickMouse(HWND window, int x, int y, int button, int keys) {
    pressMouse(window, x, y, button, keys);
    releaseMouse(window, x, y, button, keys);
}

// `button` is an MK_ flag, so it serves both as the button pressed and as the mask of buttons held
// during the moves.
void dragMouse(HWND window, int button, int keys, int x0, int y0, int x1, int y1, int steps) {
    pressMouse(window, x0, y0, button, keys);
    // Prevents a division by zero below. Integer division rounds the points between: from 10 to 20
    // in 4 steps gives 12, 15, 17 and 20, and the last step lands exactly on the end point.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i)
        moveMouse(window, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, button, keys);
    releaseMouse(window, x1, y1, button, keys);
}

void leaveWindow(HWND window) {
    QWidget* client = clientWidgetOf(window);
    if (!client) return;
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(client, &leave);
}

// Like turnWheel, but at a given client position and with modifier keys, for code that depends on
// where the pointer is.
void turnWheelAt(HWND window, int x, int y, int notches, int keys) {
    QWidget* client = clientWidgetOf(window);
    if (!client) return;
    QPointF local(x + 0.5, y + 0.5);
    QWheelEvent wheel(local, client->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      qtModifiersOf(keys), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(client, &wheel);
}

void pressKeyWith(HWND window, int virtualKey, int keys) {
    QWidget* widget = widgetOf(window);
    if (!widget) return;
    QWidget* target = widget->window()->focusWidget();
    if (!target) target = clientWidgetOf(window);
    // A key from the keyboard goes to the active window, and meets its shortcuts (menu keys
    // such as Ctrl+O) first.
    if (QApplication::activeWindow() != widget->window()) {
        widget->window()->activateWindow();
        QCoreApplication::processEvents();
    }
    // A key taken by a shortcut must not reach the widget as well, or it would act twice.
    if (qt_sendShortcutOverrideEvent(target, 0, qtKeyOf(virtualKey), qtModifiersOf(keys))) return;
    sendKey(target, qtKeyOf(virtualKey), QString(), qtModifiersOf(keys));
}

// Call this before the code that opens the popup, since that call does not return until the menu
// closes. A commandId of 0 dismisses the menu without a choice; a negative one does nothing.
void choosePopupMenuItemWhenShown(int commandId) {
    popupChoice = commandId;
    // The outline is only filled while empty, so the previous menu's text would otherwise remain.
    popupOutline.clear();
    // The menu opens inside TrackPopupMenu's own loop, which runs this as soon as it waits.
    QTimer::singleShot(0, [] { choosePopupItem(100); });
}

std::string lastPopupMenuOutline() { return popupOutline; }

// Hands out a copy, which does not follow later changes. An unknown window looks the same as one
// with no overlay items.
std::vector<OVERLAYITEM> overlayItems(HWND window) {
    WindowRecord* record = recordOf(window);
    return record ? record->overlay : std::vector<OVERLAYITEM>{};
}

int shownScrollPos(HWND window) {
    WindowRecord* record = recordOf(window);
    // sliderPosition is where the thumb is drawn; during a drag it can differ from value() if the
    // bar does not track.
    return record && record->verticalBar ? record->verticalBar->sliderPosition() : -1;
}

bool scrollBarEnabled(HWND window) {
    WindowRecord* record = recordOf(window);
    return record && record->verticalBar && record->verticalBar->isEnabled();
}

COLORREF clientPixel(HWND window, int x, int y) {
    WindowRecord* record = recordOf(window);
    // RGB() leaves the top byte zero, so 0xFFFFFFFF cannot be mistaken for a real pixel; white is
    // 0x00FFFFFF. The coordinates count the image's own pixels, and the layers and overlay that
    // paintEvent draws on top are not in it.
    if (!record || !qtplatform::backingImage(*record).valid(x, y)) return 0xFFFFFFFF;
    QRgb p = record->image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

bool saveWindowImage(HWND window, const char* path) {
    QWidget* widget = widgetOf(window);
    // grab() renders the widget with its children, so unlike clientPixel the picture includes
    // controls and overlay. The result is false if the file could not be written.
    return widget && path && widget->grab().save(fromProgramText(path), "PNG");
}

RECT controlRect(HWND control) {
    QWidget* widget = widgetOf(control);
    if (!widget) return RECT{0, 0, 0, 0};
    QRect g = widget->geometry();
    // RECT excludes its right and bottom edges, whereas QRect::right() is the last column inside.
    // With left 10 and width 80 this gives 90, where right() would give 89.
    return RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

RECT windowRect(HWND window) {
    QRect g = outerGeometryOf(window);
    return RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

// Only labels and buttons can be judged; other controls, and unknown handles, give false.
bool textFitsControl(HWND control) {
    QWidget* widget = widgetOf(control);
    if (!widget) return false;
    QFontMetrics metrics(widget->font());
    QString text;
    int room = widget->width();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        text = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        text = button->text();
        room -= 4;  // the button's frame on both sides
    } else {
        return false;
    }
    // The text is measured as a single line. A button 80 wide leaves 76 for its text, so an
    // advance of 76 still fits and 77 does not.
    return metrics.horizontalAdvance(text) <= room && metrics.height() <= widget->height();
}

int controlFontHeight() { return QFontMetrics(controlFont()).height(); }

}  // namespace testing_hooks
