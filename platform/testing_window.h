// Test hooks for windows: user input as Qt events (typing, clicks, keys, menu choices,
// scroll bar use), running the event queue, and reading what a window shows.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"

namespace testing_hooks {

// Controls made from now on have no widget, as without a display (true), or a widget (false,
// the default).
void makeControlsWithoutWidgets(bool on);
// From now on a window that has no backing image yet gets it only once something draws into it
// or reads it, as without a display (true), or as soon as it has a size (false, the default).
void makeBackingImagesWhenNeeded(bool on);
// Top-level and custom windows made from now on have no widget, as without a display or in a
// program built without widgets (true), or widgets (false, the default).
void makeWindowsWithoutWidgets(bool on);

// Runs the event queue until it is empty: posted messages, pending paints, deferred deletions.
void processPendingEvents();

// Closes the innermost modal dialog or message box that is open (as its close box does);
// false when none is open.
bool closeActiveModal();

// Clicks the close box of a top-level window.
void clickCloseBox(HWND window);

// Types text at the caret of an edit control, one key event per character ("\n" is Enter).
void typeIntoControl(HWND control, const char* text);
// A key press and release as the user makes it: delivered to the widget that has the keyboard
// focus in the top-level window of `window` (a control, or the window itself).
void pressKey(HWND window, int virtualKey);
// Clicks a push button with the mouse.
void clickButton(HWND button);
// Clicks the header of a list view's column with the mouse.
void clickListHeader(HWND list, int column);
// Selects these rows of a list view and no others, as Ctrl+clicks on them would, and gives it
// the keyboard focus.
void selectListRows(HWND list, const std::vector<int>& rows);
// The column whose header shows the sort arrow (-1: none), and whether it points up
// (HDF_SORTUP) or down.
int listSortArrow(HWND list, bool& up);
// Opens the menu that holds the item with this command ID on the window's menu bar and
// chooses it. False when the bar has no such item.
bool chooseMenuItem(HWND window, int commandId);
// The texts of the window's menu bar: each menu's title followed by its items, one per line,
// "-" for a separator, items indented by two blanks.
std::string menuBarOutline(HWND window);

// The window's own vertical scroll bar, used as the user does: a click on an arrow or on the
// track (SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_TOP, SB_BOTTOM), or a drag of the
// thumb through the given positions and its release.
void useScrollBar(HWND window, int request);
void dragScrollThumb(HWND window, const int* positions, int count);
// A trackbar's thumb dragged through the given positions and released, as the user drags it.
void dragTrackbar(HWND trackbar, const int* positions, int count);
// Turns the mouse wheel over the window's client area (positive: away from the user, up).
void turnWheel(HWND window, int notches);
// Mouse input on a window's client area at client coordinates, as real Qt mouse events. A
// button is MK_LBUTTON, MK_MBUTTON or MK_RBUTTON; keys are MK_SHIFT and MK_CONTROL held meanwhile.
// A press gives the client area the keyboard focus, as a click does.
void pressMouse(HWND window, int x, int y, int button, int keys = 0);
void releaseMouse(HWND window, int x, int y, int button, int keys = 0);
void moveMouse(HWND window, int x, int y, int buttonsHeld = 0, int keys = 0);
void clickMouse(HWND window, int x, int y, int button, int keys = 0);
// Press at the start, moves in steps with the button held, release at the end.
void dragMouse(HWND window, int button, int keys, int x0, int y0, int x1, int y1, int steps = 4);
// The pointer leaves the client area.
void leaveWindow(HWND window);
// Turns the wheel at a client position (positive: away from the user).
void turnWheelAt(HWND window, int x, int y, int notches, int keys = 0);
// A key press and release, as pressKey, with MK_CONTROL and MK_SHIFT held.
void pressKeyWith(HWND window, int virtualKey, int keys);
// The next popup menu that opens gets this command ID chosen with the keyboard, in a submenu
// too (0: the menu is dismissed with Escape); its items are kept, as menuBarOutline writes
// them, with " [x]" after a checked one.
void choosePopupMenuItemWhenShown(int commandId);
std::string lastPopupMenuOutline();
// The overlay a window shows over its image.
std::vector<OVERLAYITEM> overlayItems(HWND window);

// Position and range shown by the Qt scroll bar; whether it is enabled.
int shownScrollPos(HWND window);
bool scrollBarEnabled(HWND window);

// A pixel of the window's backing image (client coordinates) as a COLORREF.
COLORREF clientPixel(HWND window, int x, int y);
// Saves what the window's client area shows (backing image and controls) as a PNG.
bool saveWindowImage(HWND window, const char* path);
// The control's position within its parent's client area and its size.
RECT controlRect(HWND control);
// A top-level window's position and outer size, as CreateWindowExA and MoveWindow take them.
RECT windowRect(HWND window);
// Whether the text of a control fits inside it with the control font (labels, buttons).
bool textFitsControl(HWND control);
// The pixel height of the control font's characters (ascent + descent).
int controlFontHeight();

}  // namespace testing_hooks
