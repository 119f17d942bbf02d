// The graph window's mouse: the readout follows the pointer; a left drag draws a rubber band
// that zooms into its rectangle; Shift with the left button, or the middle button, drags the
// graph; the wheel zooms about the pointer. Every zoom writes the range fields.
#include <algorithm>
#include <cmath>

#include "plot/zoom_frame.h"
#include "shell/graph/graph_ranges.h"
#include "shell/graph/graph_view.h"

namespace {
POINT positionOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

bool overFrame(const GraphView& view, POINT at) {
    return view.drawn.mapped && insideFrame(view.drawn.layout, at.x, at.y);
}

// The band's moving corner stays on the frame.
POINT clampToFrame(const PlotLayout& layout, POINT at) {
    int m = layout.margin;
    return POINT{std::clamp<LONG>(at.x, m, layout.width - m), std::clamp<LONG>(at.y, m, layout.height - m)};
}

void trackLeave(HWND window, GraphView& view) {
    if (view.leaveTracked) return;
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
    view.leaveTracked = TrackMouseEvent(&track) != FALSE;
}

void startDrag(HWND window, GraphView& view, GraphDrag drag, POINT at) {
    view.drag = drag;
    view.dragStart = at;
    view.dragNow = at;
    view.panMoved = false;
    if (drag == GraphDrag::Pan) {
        view.dragDrawn = view.drawn;
        view.dragBefore = currentRangeTexts();
    }
    SetCapture(window);
}

void endDrag(GraphView& view) {
    view.drag = GraphDrag::None;
    if (GetCapture() != nullptr) ReleaseCapture();
}

void panTo(HWND window, GraphView& view, POINT at) {
    RangeValues values;
    RangeTexts texts;
    if (!panRanges(view.dragDrawn, at.x - view.dragStart.x, at.y - view.dragStart.y, values)) return;
    // The value the drag started on stays under the pointer, whatever the new labels do to the frame.
    const DrawnGraph& d = view.dragDrawn;
    if (!rangeTextsHolding(d, values, xAtColumn(d.layout, d.xScale, view.dragStart.x),
                           yAtRow(d.layout, d.yScale, view.dragStart.y), at.x, at.y, texts))
        return;
    // One pan is one step of the history, however many moves it takes.
    view.zoomStopped = false;
    if (writeRanges(window, texts) && !view.panMoved) {
        view.panMoved = true;
        view.history.push(view.dragBefore);
    }
}

// A zoom in is taken while the labels of its ranges still tell their values apart; past that
// it stops, and the readout says why.
void zoomIn(HWND window, GraphView& view, const RangeTexts& texts) {
    view.zoomStopped = !labelsTellApart(view.drawn, texts);
    if (!view.zoomStopped) applyRanges(window, view, texts);
}

void finishBand(HWND window, GraphView& view) {
    RangeValues values;
    RangeTexts texts;
    if (bandRanges(view.drawn, view.dragStart.x, view.dragStart.y, view.dragNow.x, view.dragNow.y, values) &&
        rangeTextsOf(view.drawn, values, texts))
        zoomIn(window, view, texts);
}

// A band under the smallest zoom band both ways was a click.
bool isClick(POINT from, POINT to) {
    return std::abs(to.x - from.x) < smallestZoomBand && std::abs(to.y - from.y) < smallestZoomBand;
}

void onMove(HWND window, GraphView& view, POINT at) {
    view.pointerInside = true;
    view.pointer = at;
    trackLeave(window, view);
    if (view.drag == GraphDrag::Band) view.dragNow = clampToFrame(view.drawn.layout, at);
    if (view.drag == GraphDrag::Pan) panTo(window, view, at);
    if (view.drag == GraphDrag::Area) dragArea(window, view, view.dragStart.x, at.x, false);
    followTangent(window, view, at);
    refreshGraphOverlay(window, view);
}

// Ctrl with the left button on a selected curve, while Area Under Curve is on, shades the
// area under it across the drag.
bool startsArea(const GraphView& view, UINT message, WPARAM wParam) {
    return message == WM_LBUTTONDOWN && (wParam & MK_CONTROL) != 0 && (wParam & MK_SHIFT) == 0 &&
           analysisToggles().area && view.selection.active;
}

bool sameRanges(const RangeTexts& a, const RangeTexts& b) {
    return a.xMin == b.xMin && a.xMax == b.xMax && a.yMin == b.yMin && a.yMax == b.yMax;
}

// The point a wheel step holds: the one the steps before it held, while the pointer stays where
// they were taken and the ranges are theirs; else the point under the pointer now.
GraphView::WheelAnchor& wheelAnchor(GraphView& view, POINT at) {
    GraphView::WheelAnchor& anchor = view.wheelAnchor;
    if (anchor.at.x != at.x || anchor.at.y != at.y || !sameRanges(anchor.ranges, currentRangeTexts())) {
        anchor.at = at;
        anchor.x = xAtColumn(view.drawn.layout, view.drawn.xScale, at.x);
        anchor.y = yAtRow(view.drawn.layout, view.drawn.yScale, at.y);
    }
    return anchor;
}

void onWheel(HWND window, GraphView& view, WPARAM wParam, LPARAM lParam) {
    POINT at = positionOf(lParam);
    ScreenToClient(window, &at);
    if (!overFrame(view, at)) return;
    view.wheelRemainder += GET_WHEEL_DELTA_WPARAM(wParam);
    int notches = view.wheelRemainder / WHEEL_DELTA;
    if (notches == 0) return;
    view.wheelRemainder -= notches * WHEEL_DELTA;
    RangeValues values;
    RangeTexts texts;
    GraphView::WheelAnchor& anchor = wheelAnchor(view, at);
    if (!zoomRanges(view.drawn, at.x, at.y, std::pow(wheelZoomFactor, -notches), values) ||
        !rangeTextsHolding(view.drawn, values, anchor.x, anchor.y, at.x, at.y, texts))
        return;
    if (notches > 0) zoomIn(window, view, texts);
    else applyRanges(window, view, texts);
    anchor.ranges = currentRangeTexts();
    refreshGraphOverlay(window, view);
}
}  // namespace

bool cancelGraphDrag(HWND window, GraphView& view) {
    if (view.drag == GraphDrag::None) return false;
    bool panned = view.drag == GraphDrag::Pan && view.panMoved;
    if (view.drag == GraphDrag::Area) clearArea(window, view);
    endDrag(view);
    if (panned) zoomBack(window, view);  // the pan's one step of the history
    refreshGraphOverlay(window, view);
    return true;
}

bool graphMouseMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    GraphView* view = graphViewOf(window);
    if (view == nullptr) return false;
    POINT at = positionOf(lParam);
    switch (message) {
    case WM_MOUSEMOVE:
        onMove(window, *view, at);
        return true;
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (view->drag == GraphDrag::None && overFrame(*view, at)) {
            bool pan = message == WM_MBUTTONDOWN || (wParam & MK_SHIFT) != 0;
            startDrag(window, *view, startsArea(*view, message, wParam) ? GraphDrag::Area : pan ? GraphDrag::Pan : GraphDrag::Band, at);
            refreshGraphOverlay(window, *view);
        }
        return true;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
        if (view->drag == GraphDrag::Band && message == WM_LBUTTONUP) {
            view->dragNow = clampToFrame(view->drawn.layout, at);
            endDrag(*view);
            if (isClick(view->dragStart, view->dragNow)) clickOnGraph(window, *view, view->dragNow);
            else finishBand(window, *view);
        } else if (view->drag == GraphDrag::Pan) {
            panTo(window, *view, at);
            endDrag(*view);
        } else if (view->drag == GraphDrag::Area && message == WM_LBUTTONUP) {
            endDrag(*view);
            // A Ctrl+click takes the area away.
            if (isClick(view->dragStart, at)) clearArea(window, *view);
            else dragArea(window, *view, view->dragStart.x, at.x, true);
        }
        if (GraphView* still = graphViewOf(window)) refreshGraphOverlay(window, *still);
        return true;
    case WM_CAPTURECHANGED:
        // The capture went elsewhere in the middle of a drag: the drag ends where it is.
        if (view->drag != GraphDrag::None) {
            view->drag = GraphDrag::None;
            refreshGraphOverlay(window, *view);
        }
        return true;
    case WM_MOUSELEAVE:
        view->leaveTracked = false;
        view->pointerInside = false;
        view->zoomStopped = false;
        refreshGraphOverlay(window, *view);
        return true;
    case WM_MOUSEWHEEL:
        onWheel(window, *view, wParam, lParam);
        return true;
    default:
        return false;
    }
}
