// Window manager part of the layer: windows, messages, controls, menus, message boxes.
// Each call keeps the Win32 behaviour noted beside it; where we differ, the note says so.
#pragma once

#include "platform/win32_types.h"

typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;

// ---- Messages --------------------------------------------------------------------------
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_SETFONT 0x0030  // wParam: the HFONT a control draws its text in (ANSI_FIXED_FONT: fixed pitch)
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_COMMAND 0x0111
#define WM_CONTEXTMENU 0x007B
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MOUSEWHEEL 0x020A
#define WM_CAPTURECHANGED 0x0215
#define WM_MOUSELEAVE 0x02A3
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENUPOPUP 0x0117
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_USER 0x0400

// Edit control messages and notifications; button notifications.
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EN_CHANGE 0x0300
#define BN_CLICKED 0

// ---- Window styles ---------------------------------------------------------------------
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)

#define ES_LEFT 0x0000L
#define ES_MULTILINE 0x0004L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_READONLY 0x0800L

#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_AUTOCHECKBOX 0x00000003L  // a check box that a click checks or clears
#define BS_TYPEMASK 0x0000000FL

// Check boxes: BM_GETCHECK returns BST_CHECKED or BST_UNCHECKED; BM_SETCHECK takes one of them
// as its wParam (setting it sends no notification).
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BST_UNCHECKED 0
#define BST_CHECKED 1

#define SS_LEFT 0x00000000L

// Class styles: repaint the whole client area when its width / height changes.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002

#define CW_USEDEFAULT ((int)0x80000000)

// ShowWindow commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// System colours, usable as class backgrounds in the form (HBRUSH)(COLOR_x + 1).
#define COLOR_WINDOW 5
#define COLOR_BTNFACE 15

// ---- Scroll bars -----------------------------------------------------------------------
#define SB_HORZ 0
#define SB_VERT 1
#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_PAGEUP 2
#define SB_PAGEDOWN 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8

// ---- Virtual keys (letters and digits are their upper-case ASCII codes) -----------------
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70

// ---- Mouse -----------------------------------------------------------------------------
// Mouse messages carry the client position in lParam (signed 16-bit x and y: negative outside
// the client area while the mouse is captured) and the buttons and keys held in wParam.
// WM_MOUSEWHEEL carries the screen position instead, and the wheel turn in the high word of
// wParam (WHEEL_DELTA per notch, positive away from the user). WM_CONTEXTMENU carries the screen
// position and the window in wParam.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
#define WHEEL_DELTA 120
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#define GET_KEYSTATE_WPARAM(wp) (LOWORD(wp))
#define GET_WHEEL_DELTA_WPARAM(wp) ((short)HIWORD(wp))

#define TME_LEAVE 0x00000002
struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
typedef TRACKMOUSEEVENT* LPTRACKMOUSEEVENT;

// ---- Menus -----------------------------------------------------------------------------
#define MF_STRING 0x00000000L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_POPUP 0x00000010L
#define MF_SEPARATOR 0x00000800L

#define TPM_LEFTALIGN 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

// ---- Resources -------------------------------------------------------------------------
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)

// ---- Message boxes ---------------------------------------------------------------------
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK

#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

// ---- Records ---------------------------------------------------------------------------
struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct CREATESTRUCTA {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;  // bounding box of the area to repaint, client coordinates
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

// ---- Program entry ---------------------------------------------------------------------
// Creates the application object once for the process (the program's main calls it before
// WinMain) and returns the instance handle. Tests make their own application and never call it.
HINSTANCE initPlatform(int argc, char** argv);
// initPlatform for tools that make windows but never show them: Qt's offscreen platform,
// whatever the environment names, so no display is needed.
HINSTANCE initPlatformWithoutDisplay(int argc, char** argv);
// Whether the display initPlatform would open can be reached (the platform QT_QPA_PLATFORM
// names, else a Wayland socket or an X server that accepts us). Asked before initPlatform,
// which cannot start without one.
bool displayAvailable();
// The instance handle of the program (never null; the same value initPlatform returns).
HINSTANCE WINAPI GetModuleHandleA(LPCSTR moduleName);

// ---- Window classes and windows ------------------------------------------------------------
// Registers a class; names are matched without regard to case. 0 if the name is taken or empty.
ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass);
// Top-level window (no WS_CHILD; parent = owner, which keeps it above and takes it along when
// destroyed), or a child: a control of the classes "EDIT", "STATIC", "BUTTON" or a window of a
// registered class, at the exact client position given; menuOrId is a child's ID. Sizes of
// top-level windows are outer sizes (frame and menu bar included). WM_CREATE (with the
// CREATESTRUCTA) and the first WM_SIZE reach the procedure before this returns; -1 from
// WM_CREATE destroys the window and gives nullptr.
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menuOrId,
                            HINSTANCE instance, LPVOID createParams);
#define CreateWindowA(c, n, s, x, y, w, h, p, m, i, l) \
    CreateWindowExA(0, c, n, s, x, y, w, h, p, m, i, l)
// Destroys the window: its owned windows first, then WM_DESTROY to it and to its children
// (parent before child). IsWindow is false from then on; a destroyed handle is harmless.
BOOL WINAPI DestroyWindow(HWND window);
BOOL WINAPI IsWindow(HWND window);
// Shows or hides; the first showing of a top-level window paints it.
BOOL WINAPI ShowWindow(HWND window, int command);
BOOL WINAPI IsWindowVisible(HWND window);
// Sends WM_PAINT at once when part of the window is invalid.
BOOL WINAPI UpdateWindow(HWND window);
// Outer rectangle for top-level windows (screen), client coordinates of the parent for children.
BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// The outer rectangle as MoveWindow takes it: on the screen for a top-level window, in the
// parent's client coordinates for a child.
BOOL WINAPI GetWindowRect(HWND window, LPRECT rect);
// (0, 0, client width, client height).
BOOL WINAPI GetClientRect(HWND window, LPRECT rect);
// Enabling sends WM_ENABLE; returns TRUE when the window was disabled before.
BOOL WINAPI EnableWindow(HWND window, BOOL enable);
BOOL WINAPI IsWindowEnabled(HWND window);
HWND WINAPI GetParent(HWND window);
// Caption of a top-level window, text of a control (sent as WM_SETTEXT / WM_GETTEXT). Texts are
// 8-bit: UTF-8, other bytes read as Windows-1252; lengths count bytes. A multi-line edit keeps
// "\r\n" line breaks; EN_CHANGE follows in a single-line edit, not in a multi-line one.
BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text);
// Copies at most maxCount - 1 characters and a NUL; returns the number copied.
int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int maxCount);
int WINAPI GetWindowTextLengthA(HWND window);

// ---- Messages ------------------------------------------------------------------------------
// Calls the window procedure at once (controls: their own handling) and returns its result.
LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message on the application's event queue; nested modal loops dispatch it too.
BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Posts WM_QUIT with the exit code in wParam.
void WINAPI PostQuitMessage(int exitCode);
// Waits for the next posted message (window input and painting are handled meanwhile);
// 0 when it is WM_QUIT. The filter arguments are ignored.
BOOL WINAPI GetMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax);
// Nothing to translate: keys arrive as WM_KEYDOWN only.
BOOL WINAPI TranslateMessage(const MSG* message);
LRESULT WINAPI DispatchMessageA(const MSG* message);
// Timers: every `milliseconds` (at least 1) the window receives WM_TIMER (wParam: the ID), from
// the event loop, also from nested loops and the pump; a tick that comes while the previous one
// is still being handled is dropped, never queued, until KillTimer or the window's end. SetTimer with an ID the
// window has already starts that timer again with the new interval. The callback form is not
// offered: the callback must be null. Returns the ID (nonzero), or 0 for an unknown window,
// an ID of 0 or a callback.
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC callback);
// FALSE when the window has no such timer.
BOOL WINAPI KillTimer(HWND window, UINT_PTR id);
// WM_CLOSE destroys the window; WM_SETTEXT / WM_GETTEXT / WM_GETTEXTLENGTH handle the caption;
// WM_RBUTTONUP sends WM_CONTEXTMENU; WM_MOUSEWHEEL turns the window's own vertical scroll bar
// three lines a notch; everything else returns 0.
LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Painting ------------------------------------------------------------------------------
// Each window paints into its own backing image; the screen shows that image.
// Adds rect (whole client area when null) to the area to repaint; WM_PAINT follows from the
// event queue. erase is ignored: BeginPaint always fills the area with the class background.
BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase);
// A device context on the window's image, clipped to the area to repaint, which it fills with
// the class background and marks valid. Nested BeginPaint (from a message box inside a paint)
// works: each paint draws on its own layer, put onto the image at EndPaint.
HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint);
// A picture kept between paints (not Win32 calls): KeepPaintedPicture keeps what a DC from
// BeginPaint or GetDC holds at that moment, so that a later paint of the same window can start
// from it with PaintKeptPicture (FALSE when there is none, or the window changed size since)
// and draw only what changed over it. ForgetKeptPicture lets it go.
BOOL WINAPI KeepPaintedPicture(HDC dc);
BOOL WINAPI PaintKeptPicture(HDC dc);
void WINAPI ForgetKeptPicture(HWND window);
// A device context on the window's client area, shown at ReleaseDC.
HDC WINAPI GetDC(HWND window);
int WINAPI ReleaseDC(HWND window, HDC dc);
// The window a DC from BeginPaint or GetDC paints; nullptr for printer and image DCs.
HWND WINAPI WindowFromDC(HDC dc);

// ---- Scrolling -----------------------------------------------------------------------------
// A top-level window's own vertical scroll bar (WS_VSCROLL, outside the client area; SB_VERT
// only). It stays visible, disabled while the range is empty. The bar never
// moves by itself: requests arrive as WM_VSCROLL (LOWORD the SB_ request, HIWORD the thumb
// position for SB_THUMBTRACK / SB_THUMBPOSITION) and the program sets the thumb.
BOOL WINAPI SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL redraw);
// Returns the previous position; the position is kept inside the range.
int WINAPI SetScrollPos(HWND window, int bar, int pos, BOOL redraw);
int WINAPI GetScrollPos(HWND window, int bar);
// Moves the client image and the child windows by (dx, dy); the uncovered part is repainted.
BOOL WINAPI ScrollWindow(HWND window, int dx, int dy, const RECT* scrollRect, const RECT* clipRect);

// ---- Mouse capture, tracking and coordinates --------------------------------------------------
// While a window has the capture, the mouse messages of a drag keep coming to it, also from
// outside its client area. Releasing it sends WM_CAPTURECHANGED.
HWND WINAPI SetCapture(HWND window);
BOOL WINAPI ReleaseCapture(void);
HWND WINAPI GetCapture(void);
// TME_LEAVE: one WM_MOUSELEAVE when the pointer next leaves the window's client area.
BOOL WINAPI TrackMouseEvent(LPTRACKMOUSEEVENT track);
BOOL WINAPI ScreenToClient(HWND window, LPPOINT point);
BOOL WINAPI ClientToScreen(HWND window, LPPOINT point);

// ---- Keyboard state -------------------------------------------------------------------------
// The state of a key as of the input message being handled: the high bit (negative result) set
// while it is down. Known for VK_SHIFT, VK_CONTROL and VK_MENU.
typedef short SHORT;
SHORT WINAPI GetKeyState(int virtualKey);

// ---- Window overlay -------------------------------------------------------------------------
// Shapes shown over a window's client area, on the screen only: the backing image that
// WM_PAINT draws on (and whatever is printed or copied from it) never holds them. Setting the
// overlay replaces the previous one; a count of 0 removes it.
#define OVERLAY_TEXT_BOX 1       // text in a framed box; rect.right, rect.top: its top-right corner
#define OVERLAY_DOTTED_FRAME 2   // a dotted rectangle outline along rect
#define OVERLAY_DOT 3            // a filled round dot inside rect: outline color, inside fill
// Text in a framed box centred on (rect.left, rect.top) and, when progress is 0 to 1000, a bar
// under the text filled to progress thousandths of its width.
#define OVERLAY_PROGRESS_BOX 4
#define OVERLAY_HATCHED_BAND 5   // rect filled with diagonal lines in color, without an outline
#define OVERLAY_TEXT_LIMIT 256
struct OVERLAYITEM {
    UINT kind;
    RECT rect;
    COLORREF color;      // text or line
    COLORREF fill;       // inside of a text box
    char text[OVERLAY_TEXT_LIMIT];
    int progress;        // OVERLAY_PROGRESS_BOX: thousandths of the bar filled, or -1 for none
};
BOOL WINAPI SetWindowOverlay(HWND window, const OVERLAYITEM* items, int count);
// The area of the client an item covers when shown (right and bottom exclusive).
BOOL WINAPI GetOverlayItemRect(const OVERLAYITEM* item, LPRECT rect);
// A polyline shown under the overlay's items, on the screen only, as the overlay is; a count
// of 0 removes it. A point OVERLAY_LINE_BREAK, BREAK lifts the pen: the line goes on from the
// next point. Kept apart from the items, which a pointer move sets anew.
#define OVERLAY_LINE_BREAK (-2147483647L - 1)
BOOL WINAPI SetWindowOverlayLine(HWND window, const POINT* points, int count, COLORREF color, int width);

// ---- Clipboard text --------------------------------------------------------------------------
// Our shorthand for opening the clipboard, emptying it and setting CF_TEXT: puts the text
// (program text, UTF-8) on the clipboard. FALSE when there is no clipboard.
BOOL WINAPI CopyTextToClipboard(const char* text);

// ---- Long work on the GUI thread -------------------------------------------------------------
// Handles the events that wait now (painting, posted messages, input) and returns, so a long
// paint or job keeps the program answering. While it runs, input reaches only the top-level
// window of `window` (its client area, controls and close box); input for any other window is
// dropped, as a modal window blocks it, and the close boxes of others do nothing. Paints still
// open show on the screen what they have drawn so far, and such a window is not painted again
// inside the pump: an area it invalidates meanwhile is painted after its paint ends. A call from
// inside the pump (a window procedure it runs) does nothing. Not a Win32 call.
void WINAPI PumpWaitingMessages(HWND window);

// Windows of the program (the top-level ones) whose input the pump lets through as well as
// that of the work's own window: typing into them, clicking their controls. Their menus and
// shortcuts still wait. Escape pressed in any window of the program while the pump runs goes
// to the work's window instead, as WM_KEYDOWN with VK_ESCAPE, so that it can stop the work.
// Not a Win32 call.
void WINAPI AllowInputWhilePumping(HWND window, BOOL allow);

// ---- Keys of one window -------------------------------------------------------------------
// A key that works in one top-level window whichever of its controls has the focus (controls
// that use the key themselves keep it): pressing it sends WM_COMMAND (MAKEWPARAM(id, 0), 0) to
// the window. It ends with the window. Without a display it does nothing. Not a Win32 call.
BOOL WINAPI SetWindowKey(HWND window, LPCSTR key, int id);

// ---- Keyboard focus --------------------------------------------------------------------------
// The window of ours that has (or last had) the keyboard focus; opening a menu does not change it.
HWND WINAPI GetFocus(void);
// Returns the window that had the focus before.
HWND WINAPI SetFocus(HWND window);

// ---- Menus ---------------------------------------------------------------------------------
HMENU WINAPI CreateMenu(void);
HMENU WINAPI CreatePopupMenu(void);
// MF_STRING (item = command ID), MF_POPUP (item = the HMENU of the submenu), MF_SEPARATOR;
// "&" marks the mnemonic. Choosing an item sends WM_COMMAND (MAKEWPARAM(ID, 0), 0) to the window.
BOOL WINAPI AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text);
// Puts a check mark at an item (MF_CHECKED) or takes it away (MF_UNCHECKED). The item is the
// one with this command ID in the menu or any submenu (MF_BYCOMMAND), or the one at this
// position (MF_BYPOSITION). Returns the state before, MF_CHECKED or MF_UNCHECKED, or
// (DWORD)-1 when there is no such item.
DWORD WINAPI CheckMenuItem(HMENU menu, UINT item, UINT check);
// The items first to last (command IDs or positions, as flags say) become a radio group of
// one menu: check gets the group's mark, the others lose theirs. FALSE when check is not
// among them.
BOOL WINAPI CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
// Puts the menu bar above the client area; the client area shrinks by its height (WM_SIZE).
BOOL WINAPI SetMenu(HWND window, HMENU menu);
HMENU WINAPI GetMenu(HWND window);  // the menu bar SetMenu put there, or null
BOOL WINAPI DrawMenuBar(HWND window);
// Shows a popup menu (CreatePopupMenu) at a screen position and waits, in a nested loop, until
// an item is chosen or the menu is dismissed. With TPM_RETURNCMD the chosen command ID is
// returned (0 when none) and nothing is sent; without it the choice is posted to the window as
// WM_COMMAND and the result is nonzero when an item was chosen.
BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND window, const RECT* ignored);
// Just before a popup menu opens (from the menu bar, or by TrackPopupMenu) its window receives
// WM_INITMENUPOPUP (wParam: the HMENU), the moment to set its check marks. Text after a tab in
// an item ("&Open\tCtrl+O") is shown as the item's key, and that key chooses the item while its
// window is active, wherever the focus is.

// Our layer's own call for keys of the whole program. Keys reach the window procedures as Qt
// delivers them, never through the message loop, so there is no loop to translate them as
// accelerators. The key is named as after a menu item's tab ("Ctrl+I"); pressed in any window
// of the program, whatever has the focus there, it sends WM_COMMAND (MAKEWPARAM(command, 1), 0)
// to the window, as an accelerator does, until that window is destroyed. It does nothing while
// a message box or dialog is open or a long drawing holds the input (PumpWaitingMessages).
// FALSE for an unknown window or a key that cannot be read.
BOOL WINAPI SetProgramKey(HWND window, LPCSTR key, WORD command);

// ---- Icons and cursors ---------------------------------------------------------------------
// Makes an image (row-major 0xAARRGGBB pixels, copied) the icon resource resourceId of the program.
void registerIconResource(WORD resourceId, int width, int height, const DWORD* argbPixels);
// A registered icon resource (MAKEINTRESOURCEA(id)), or with a null instance the stock
// IDI_APPLICATION icon. A class's hIcon is the window icon of its windows (and the program's).
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name);
// Stock cursors (IDC_ARROW, IDC_IBEAM, IDC_WAIT) with a null instance.
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name);

// ---- Message boxes ---------------------------------------------------------------------------
// A modal message box; "\n" in the text breaks the line. Runs a nested event loop,
// so the program's windows go on receiving messages while it is open.
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// For tools without windows: while a route is set, MessageBoxA shows nothing and returns what
// the route returns (the test hook, when enabled, still comes first). nullptr restores the box.
// Returns the route set before, so that a caller can put it back.
using MessageBoxRoute = int (*)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
MessageBoxRoute routeMessageBoxes(MessageBoxRoute route);
