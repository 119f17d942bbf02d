// A window's own scroll bar. Win32 scroll bars never move by themselves: every user request
// arrives as WM_VSCROLL, and the thumb moves only when the program calls SetScrollPos. The
// Qt bar therefore snaps back to the program's position after each request (the thumb follows
// the mouse only while it is dragged). A window without widgets has no bar: its range and
// position are the record's alone.
#include <QPainter>
#include <cstdlib>
#include <algorithm>
#if QVT_WITH_WIDGETS
#include <QScrollBar>
#include <QSignalBlocker>
#endif

#include "platform/qt/windows/window_handles.h"

namespace qtplatform {
#if QVT_WITH_WIDGETS
namespace {
// Passes the actions of the Qt scroll bar on as WM_VSCROLL messages, while the record holds the
// range and position the program has set. connectScrollBar ties the bar's signals to sendScroll; a
// handler that accepts a request calls SetScrollPos, which stores the new position and shows it.
// scrollByWheel joins the same path by triggering steps on the bar. ScrollWindow stands apart: it
// shifts the backing image, the invalid region and the children, then queues a paint for what was
// uncovered.
void sendScroll(HWND window, int request, int position) {
    SendMessageA(window, WM_VSCROLL, MAKEWPARAM(request, position), 0);
}

// Puts the Qt bar where the program last set it.
void showProgramPosition(HWND window) {
    WindowRecord* record = recordOf(window);
    if (!record || !record->verticalBar) return;
    // Without the block, moving the slider during a drag would emit sliderMoved and send the
    // program a request that no user made.
    QSignalBlocker block(record->verticalBar.data());
    record->verticalBar->setSliderPosition(record->scrollPos);
    record->verticalBar->setValue(record->scrollPos);
}
}  // namespace

void scrollByWheel(HWND window, int wheelDelta) {
    WindowRecord* record = recordOf(window);
    if (!record || !record->verticalBar || !record->verticalBar->isEnabled()) return;
    // Each step runs the program's handler, which may destroy the window and its bar; the QPointer
    // then turns null and ends the loop.
    QPointer<QScrollBar> bar = record->verticalBar;
    // Three line steps a notch, upward for a positive delta: 240 makes two notches and six
    // SB_LINEUP requests.
    int notches = wheelDelta / WHEEL_DELTA;
    for (int i = 0; i < std::abs(notches) * 3 && bar; ++i)
        bar->triggerAction(notches > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
}

void connectScrollBar(HWND window, QScrollBar* bar) {
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [window](int action) {
        int request = -1;
        switch (action) {
            case QAbstractSlider::SliderSingleStepSub: request = SB_LINEUP; break;
            case QAbstractSlider::SliderSingleStepAdd: request = SB_LINEDOWN; break;
            case QAbstractSlider::SliderPageStepSub: request = SB_PAGEUP; break;
            case QAbstractSlider::SliderPageStepAdd: request = SB_PAGEDOWN; break;
            case QAbstractSlider::SliderToMinimum: request = SB_TOP; break;
            case QAbstractSlider::SliderToMaximum: request = SB_BOTTOM; break;
            default: return;  // SliderMove: sliderMoved reports the drag
        }
        // Qt has already moved the slider position here but takes over the value only after this
        // signal. Resetting it now cancels Qt's own step, and the handler finds the bar where the
        // program left it.
        showProgramPosition(window);
        sendScroll(window, request, 0);
        // Finds the window again by its handle, since the handler may have destroyed it.
        showProgramPosition(window);
    });
    QObject::connect(bar, &QAbstractSlider::sliderMoved, bar,
                     [window](int position) { sendScroll(window, SB_THUMBTRACK, position); });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [window, bar] {
        // The bar is read before the first send; after that only the handle is used, because a
        // handler may destroy the bar.
        sendScroll(window, SB_THUMBPOSITION, bar->sliderPosition());
        sendScroll(window, SB_ENDSCROLL, 0);
        showProgramPosition(window);
    });
}
#else
namespace {
// Does nothing without widgets, so SetScrollRange and SetScrollPos can call it in either build.
void showProgramPosition(HWND) {}
}  // namespace

void scrollByWheel(HWND, int) {}
#endif
}  // namespace qtplatform

using namespace qtplatform;

BOOL WINAPI SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL) {
    WindowRecord* record = recordOf(window);
    // Refusing a reversed range keeps scrollMin at or below scrollMax, which std::clamp requires
    // here and in SetScrollPos.
    if (!record || bar != SB_VERT || minPos > maxPos) return FALSE;
    record->scrollMin = minPos;
    record->scrollMax = maxPos;
    // A position outside the new range moves to its nearest end: 80 becomes 50 when the range
    // shrinks to 0 to 50.
    record->scrollPos = std::clamp(record->scrollPos, minPos, maxPos);
#if QVT_WITH_WIDGETS
    if (record->verticalBar) {
        // setRange may change the bar's value, which must not be signalled as if the user had
        // scrolled.
        QSignalBlocker block(record->verticalBar.data());
        record->verticalBar->setRange(minPos, maxPos);
        record->verticalBar->setEnabled(maxPos > minPos);  // kept visible, disabled when empty
    }
#endif
    showProgramPosition(window);
    return TRUE;
}

int WINAPI SetScrollPos(HWND window, int bar, int pos, BOOL) {
    WindowRecord* record = recordOf(window);
    if (!record || bar != SB_VERT) return 0;
    int previous = record->scrollPos;
    // Stores and shows the position without sending WM_VSCROLL, so a WM_VSCROLL handler can call
    // this without starting another request.
    record->scrollPos = std::clamp(pos, record->scrollMin, record->scrollMax);
    showProgramPosition(window);
    return previous;
}

int WINAPI GetScrollPos(HWND window, int bar) {
    WindowRecord* record = recordOf(window);
    return record && bar == SB_VERT ? record->scrollPos : 0;
}

BOOL WINAPI ScrollWindow(HWND window, int dx, int dy, const RECT*, const RECT*) {
    WindowRecord* record = recordOf(window);
    if (!record || !hasClientArea(*record)) return FALSE;
    if (dx == 0 && dy == 0) return TRUE;
    const QImage& image = backingImage(*record);
    QSize size = clientImageSize(image);
    QImage moved = newClientImage(size, image.devicePixelRatio());
    moved.fill(backgroundColour(*record));
    {
        // The block ends the painter before the image is handed to the record. Drawing goes to a
        // second image because the source and the target overlap.
        QPainter painter(&moved);
        painter.drawImage(dx, dy, image);
    }
    record->image = moved;

    QRegion whole(0, 0, size.width(), size.height());
    // In a client area 100 by 80, a dy of -10 uncovers rows 70 to 79.
    QRegion uncovered = whole - whole.translated(dx, dy);
    // Areas still waiting for a paint move with the content they belong to; what leaves the client
    // area is dropped.
    record->invalid = (record->invalid.translated(dx, dy) & whole) + uncovered;
    for (HWND child : childrenOf(window)) {
        WindowRecord* moved = recordOf(child);
        if (moved && moved->withoutWidget) moved->placeWithoutWidget.translate(dx, dy);
#if QVT_WITH_WIDGETS
        if (QWidget* widget = widgetOf(child)) widget->move(widget->pos() + QPoint(dx, dy));
#endif
    }
    updateClientWidget(*record);
    queuePaint(window);
    return TRUE;
}
