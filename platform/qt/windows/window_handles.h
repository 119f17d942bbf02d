// How an HWND maps onto Qt widgets (internal to platform/qt/): the window records, keyed by
// handle. Handles are serial numbers that are never reused, so a stale handle stays invalid.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <string>
#include <vector>

#include "platform/win32.h"

class QWidget;
class QScrollBar;
class QMenuBar;
class QPainter;
class QKeySequence;

namespace qtplatform {

struct WindowClassRecord {
    std::string name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    HBRUSH background = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
};

enum class WindowKind { TopLevel, CustomChild, Edit, Button, Static, ListView, Trackbar };

struct WindowRecord {
    HWND handle = nullptr;
    WindowKind kind = WindowKind::TopLevel;
    WindowClassRecord windowClass;  // a copy: the class of a built-in control has no procedure
    DWORD style = 0;
    HWND parent = nullptr;  // children: the window whose client area holds them
    HWND owner = nullptr;   // top-level windows: the owner
    int id = 0;
    std::string caption;     // top-level and custom windows; controls keep their text in Qt
    // A window without a widget (windowsWithoutWidgets): a control's text as the widget would
    // hand it back, and the two ends of its selection in the widget's positions (the caret at
    // the end that moved last; both the same with nothing selected); a top-level or custom
    // window's place as its widget would have it (a top-level's size inside its frame, at the
    // frame's corner).
    bool withoutWidget = false;
    QRect placeWithoutWidget;
    std::string controlText;
    int selectionAnchor = 0, selectionCaret = 0;
    bool checked = false;  // a check box's state
    bool created = false;     // WM_CREATE has returned: size changes are reported from now on
    bool destroying = false;  // WM_DESTROY has been sent

    QPointer<QWidget> widget;  // the outermost widget: the window frame or the control
    QPointer<QWidget> client;  // the client area (top-level and custom windows)
    QPointer<QScrollBar> verticalBar;
    QPointer<QMenuBar> menuBar;
    HMENU menu = nullptr;

    QImage image;         // backing image of the client area (read it through backingImage)
    // Until something needs the image (backingImagesWhenNeeded), only what it would be: all
    // background colour at this size.
    bool imageDeferred = false;
    QSize deferredImageSize;
    QColor deferredImageFill;
    QRegion invalid;      // area still to repaint
    bool paintQueued = false;
    QSize lastClientSize{-1, -1};  // as last reported with WM_SIZE
    int scrollMin = 0, scrollMax = 100, scrollPos = 0;
    int openPaints = 0;  // BeginPaint without EndPaint yet

    std::vector<OVERLAYITEM> overlay;  // shown over the image, never drawn into it
    std::vector<QPoint> overlayLine;   // a polyline under the overlay's items
    QColor overlayLineColour;
    int overlayLineWidth = 0;
    bool trackLeave = false;           // TrackMouseEvent(TME_LEAVE) asked for one WM_MOUSELEAVE
    int trackMin = 0, trackMax = 100, trackPos = 0, trackPage = 20;  // a trackbar's range and thumb
    QImage keptPicture;  // KeepPaintedPicture: what a paint had drawn, to start a later one from
};

// The record of a live window, or nullptr. Callers look it up again after any call that can
// run a window procedure, because the window may be gone by then.
WindowRecord* recordOf(HWND window);
// The widget behind a window handle, or nullptr for a null or unknown handle.
QWidget* widgetOf(HWND window);
// The window whose client area or control the widget belongs to (walking up), or nullptr.
HWND windowOfWidget(const QWidget* widget);
// The widget that holds a window's children (its client area), or nullptr.
QWidget* clientWidgetOf(HWND window);

WindowRecord& addWindowRecord();  // with a fresh handle
// Marks a client area or control widget as the widget of a window (for windowOfWidget).
void tagWidget(QWidget* widget, HWND window);
void removeWindowRecord(HWND window);
std::vector<HWND> liveWindows();  // in creation order
std::vector<HWND> childrenOf(HWND window);
std::vector<HWND> ownedBy(HWND window);

// The procedure that handles a window's messages: its class procedure, or the control's own.
LRESULT callWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The built-in handling of a control: of its record without a widget, else of its widget.
LRESULT builtInProcedure(WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam);
// The built-in handling of the control classes' widgets (window_controls.cpp), and of the list
// view (window_list_view.cpp).
LRESULT controlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
QWidget* createListViewWidget(WindowRecord& record, QWidget* parent);
LRESULT listViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A control without a widget: its text and selection as the widget would set them
// (window_data_controls.cpp).
void initControlWithoutWidget(WindowRecord& record, const char* text);
LRESULT controlWithoutWidgetProcedure(WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam);

// A trackbar's messages on its record (window_trackbar.cpp); its widget, when it has one, is
// made by createTrackbarWidget (window_controls.cpp) and shows what the record holds.
LRESULT trackbarProcedure(WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam);
QWidget* createTrackbarWidget(WindowRecord& record, QWidget* parent);
extern void (*showTrackbarRecord)(WindowRecord& record);
// Reports a move the user made to the parent as WM_HSCROLL.
void reportTrackbarMove(HWND trackbar, WORD request, int position);

// Sends WM_COMMAND from a child to its parent.
void notifyParent(HWND child, WORD code);

// A top-level window's caption onto its frame, when it has one (window_frame.cpp).
void showCaption(const WindowRecord& record);

// Top-level geometry helpers (window_frame.cpp).
QSize clientSizeOf(HWND window);
void layoutFrame(HWND window);   // places menu bar, client and scroll bar; reports WM_SIZE
// The height the window's menu bar takes at this outer width (frame included, as
// CreateWindowExA speaks of it); 0 without a menu bar on the screen.
int menuBarHeight(const WindowRecord& record, int outerWidth);
// After the client area changed size: resizes the image, invalidates as the class styles say,
// and sends WM_SIZE once the window is created.
void clientSizeChanged(HWND window);
void applyOuterGeometry(HWND window, int x, int y, int width, int height, bool moveToo);
// Position and outer size of a window as CreateWindowExA and MoveWindow take them.
QRect outerGeometryOf(HWND window);

// Painting helpers (window_paint.cpp).
void queuePaint(HWND window);
void resizeBackingImage(HWND window, QSize size);
// The window's backing image, made first when it was deferred; its size in logical pixels,
// without making it.
QImage& backingImage(WindowRecord& record);
QSize backingImageSize(const WindowRecord& record);
// A client image of size logical pixels at the screen resolution window DCs report (96 dpi, as
// LOGPIXELSX on a screen), with ratio device pixels to a logical one: on a HiDPI screen the
// window draws at the device's resolution, its layout in logical pixels as on any other.
QImage newClientImage(QSize size, qreal ratio);
// A client image's size in logical pixels.
QSize clientImageSize(const QImage& image);
// The device pixel ratio of the window's client area (1 without one).
qreal clientPixelRatio(const WindowRecord& record);
QColor backgroundColour(const WindowRecord& record);
void paintNow(HWND window);  // sends WM_PAINT while invalid
// Asks the client area's widget, if the window has one, to show an area of it again (the
// whole area without one).
void updateClientWidget(const WindowRecord& record, const QRegion& area);
void updateClientWidget(const WindowRecord& record);
// What the paints of a window still open have drawn so far, over its image (for the screen).
void paintOpenLayers(QPainter& painter, const WindowRecord& record);
// A window whose paint is open is not painted again while PumpWaitingMessages runs
// (window_pump.cpp).
bool paintWaitsForPump(const WindowRecord& record);

// Turns the requests of a window's own scroll bar into WM_VSCROLL (window_scroll.cpp).
void connectScrollBar(HWND window, QScrollBar* bar);
// The wheel over the client area works the window's own scroll bar, three lines a notch.
void scrollByWheel(HWND window, int wheelDelta);

// The overlay of a window painted over its image, and the area an overlay item covers
// (window_overlay.cpp).
void paintOverlay(QPainter& painter, const WindowRecord& record);
QRect overlayItemArea(const OVERLAYITEM& item);

// The keys held as of the input event being delivered, for GetKeyState (window_mouse.cpp).
struct InputModifierScope {
    explicit InputModifierScope(Qt::KeyboardModifiers modifiers);
    ~InputModifierScope();
    InputModifierScope(const InputModifierScope&) = delete;
    InputModifierScope& operator=(const InputModifierScope&) = delete;
    Qt::KeyboardModifiers previous;
    bool hadPrevious;
};
// The MK_ flags of buttons and keys held.
WPARAM mouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// Destroys the menu on a window's bar and the popups under it (window_menu.cpp).
void destroyWindowMenu(HWND window);

// Focus tracking (window_focus.cpp); installed with widgets only.
void installFocusTracking();
void forgetFocus(HWND window);

// Window icon of a class, or a null icon (window_icon.cpp).
void applyClassIcon(const WindowRecord& record);

// Application object settings our windows need (window_frame.cpp).
void prepareApplication();

// Modal loops of ours (message boxes, dialogs) mark themselves, so that a message posted while
// one is open is dispatched there instead of waiting for GetMessageA (event_loop.cpp).
struct ModalLoopScope {
    ModalLoopScope();
    ~ModalLoopScope();
    ModalLoopScope(const ModalLoopScope&) = delete;
    ModalLoopScope& operator=(const ModalLoopScope&) = delete;
};

// The default GUI font of child controls.
QFont controlFont();

// True for a top-level or custom window, which has a client area to paint, with or without
// a widget.
bool hasClientArea(const WindowRecord& record);

// True when the platform was started without a display (initPlatformWithoutDisplay): no
// window is ever shown, so what only shows (a window's menu bar) is kept as data alone.
bool runningWithoutDisplay();
// Whether SetProgramKey gave this key to the whole program (window_program_keys.cpp): a menu
// item that names it shows it but leaves the choosing to the program's key.
bool isProgramKey(const QKeySequence& key);
// True when controls are made without widgets: without a display no one sees or types into
// them, so a control is its text alone; also while asked for (by a test hook).
bool controlsWithoutWidgets();
void askForControlsWithoutWidgets(bool on);
// True when top-level and custom windows are made without widgets as well: without a display,
// always in a program built without Qt's widgets (QVT_WITH_WIDGETS=0), which has none, and while
// asked for (by a test hook).
bool windowsWithoutWidgets();
void askForWindowsWithoutWidgets(bool on);
// True when a window's backing image is made only once something draws into it or reads it:
// without a display nothing ever shows it, and a hidden window never painted needs none; also
// while asked for (by a test hook).
bool backingImagesWhenNeeded();
void askForBackingImagesWhenNeeded(bool on);

}  // namespace qtplatform
