// The graph window's overlay: the readout box at the top right, below the title line, while
// the pointer is over the frame, the grey marks of a selected curve's points and the hatched band under the ranges its
// analysis left undecided, the dotted rubber band of a zoom, and the note of a drawing that was
// stopped. All are shown over the drawing, never drawn into it, so moving the pointer draws
// nothing and no print or image holds them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "plot/pointer_readout.h"
#include "shell/graph/graph_view.h"
#include "shell/shell_texts.h"

namespace {
constexpr int readoutInset = 4;  // from the client area's right edge, and from the frame's corner
constexpr int stoppedNoteTop = 40;  // the centre of the note, from the client area's top
constexpr LONG undecidedBandHeight = 6;

// At the top right, below the line of the graph's title, so that it never covers the title;
// in the frame's lower right corner while the pointer is under it there.
OVERLAYITEM readoutBox(HWND window, const GraphView& view, const std::string& text) {
    RECT client = {};
    GetClientRect(window, &client);
    OVERLAYITEM item = {};
    item.kind = OVERLAY_TEXT_BOX;
    const PlotLayout& layout = view.drawn.layout;
    const int belowTitle = layout.titleHeight / 2 + layout.titleHeight + readoutInset;
    item.rect = RECT{client.right - readoutInset, belowTitle, client.right - readoutInset, belowTitle};
    item.color = RGB(0, 0, 0);
    item.fill = RGB(255, 255, 225);
    size_t length = std::min(text.size(), sizeof item.text - 1);
    std::memcpy(item.text, text.data(), length);
    item.text[length] = '\0';
    RECT area = {};
    if (view.pointerInside && GetOverlayItemRect(&item, &area) && view.pointer.x >= area.left - readoutInset &&
        view.pointer.x < area.right + readoutInset && view.pointer.y >= area.top - readoutInset &&
        view.pointer.y < area.bottom + readoutInset) {
        const int right = layout.width - layout.margin - readoutInset;
        const int top = layout.height - layout.margin - readoutInset - (area.bottom - area.top);
        item.rect = RECT{right, top, right, top};
    }
    return item;
}

// With the Y auto scale on only X zooms, so the band spans the frame's height.
OVERLAYITEM rubberBand(const GraphView& view) {
    OVERLAYITEM item = {};
    item.kind = OVERLAY_DOTTED_FRAME;
    item.rect = RECT{view.dragStart.x, view.dragStart.y, view.dragNow.x, view.dragNow.y};
    if (view.drawn.yAutoScale) {
        const PlotLayout& layout = view.drawn.layout;
        item.rect.top = layout.margin;
        item.rect.bottom = layout.height - layout.margin;
    }
    item.color = RGB(0, 0, 0);
    return item;
}

// The grey marks of the selected curve's points; the one under the pointer, if any, in mark.
void addMarks(const GraphView& view, std::vector<OVERLAYITEM>& items) {
    for (const MarkedPoint& point : view.selection.points) {
        POINT at;
        if (!markPosition(view.drawn, point, at)) continue;
        OVERLAYITEM item = {};
        item.kind = OVERLAY_DOT;
        const int r = markDiameter / 2;
        item.rect = RECT{at.x - r, at.y - r, at.x + r, at.y + r};
        item.color = RGB(96, 96, 96);
        item.fill = RGB(160, 160, 160);
        items.push_back(item);
    }
}

// The selected curve's undecided ranges: a hatched band along the frame's bottom edge, at least
// a pixel wide where a range is narrower than one.
void addUndecidedBands(const GraphView& view, std::vector<OVERLAYITEM>& items) {
    const DrawnGraph& drawn = view.drawn;
    if (!drawn.mapped) return;
    const PlotLayout& layout = drawn.layout;
    const double left = layout.margin, right = layout.margin + layout.plotWidth;
    const LONG bottom = layout.height - layout.margin;
    for (const auto& [from, to] : view.selection.undecided) {
        double a = columnOfX(layout, drawn.xScale, from), b = columnOfX(layout, drawn.xScale, to);
        if (std::isnan(a) || std::isnan(b)) continue;
        a = std::clamp(a, left, right);
        b = std::clamp(b, left, right);
        OVERLAYITEM item = {};
        item.kind = OVERLAY_HATCHED_BAND;
        const LONG first = static_cast<LONG>(std::floor(std::min(a, b))), last = static_cast<LONG>(std::ceil(std::max(a, b)));
        item.rect = RECT{first, bottom - undecidedBandHeight, std::max(last, first + 1), bottom};
        item.color = RGB(200, 0, 0);
        items.push_back(item);
    }
}

// The note of a stopped drawing, at the top of the window, over the main title.
OVERLAYITEM stoppedNote(HWND window, int percent) {
    RECT client = {};
    GetClientRect(window, &client);
    OVERLAYITEM item = {};
    item.kind = OVERLAY_PROGRESS_BOX;
    item.rect = RECT{client.right / 2, stoppedNoteTop, client.right / 2, stoppedNoteTop};
    item.color = RGB(0, 0, 0);
    item.fill = RGB(255, 255, 225);
    item.progress = -1;
    std::snprintf(item.text, sizeof item.text, drawingStoppedFormat, percent);
    return item;
}
}  // namespace

void refreshGraphOverlay(HWND window, GraphView& view) {
    std::vector<OVERLAYITEM> items;
    if (view.stoppedAtPercent >= 0) items.push_back(stoppedNote(window, view.stoppedAtPercent));
    std::string text;
    if (view.pointerInside && view.selection.active) {
        int mark = markNear(view.drawn, view.selection, view.pointer);
        if (mark >= 0) text = markReadoutText(view.selection.points[static_cast<size_t>(mark)]);
    }
    Readout readout;
    if (text.empty() && view.pointerInside && readoutAt(view.drawn, view.pointer.x, view.pointer.y, readout))
        text = readoutText(readout);
    // The tangent's slope while the pointer is on its curve; the area until its selection ends.
    auto append = [&text](const std::string& more) {
        if (!more.empty()) text += (text.empty() ? "" : "   ") + more;
    };
    if (view.pointerInside) append(tangentReadoutText(view));
    if (keepAreaWithSelection(window, view)) append(areaReadoutText(view));
    if (view.pointerInside && view.zoomStopped) text += (text.empty() ? "" : "   ") + std::string(zoomStopsNote);
    if (view.copiedShown) append(copiedNote);
    const std::vector<POINT>& line = view.selection.line;
    SetWindowOverlayLine(window, line.data(), view.selection.active ? static_cast<int>(line.size()) : 0,
                         view.selection.colour, selectedCurveWidth);
    if (view.selection.active) addUndecidedBands(view, items);
    addMarks(view, items);
    if (!text.empty()) items.push_back(readoutBox(window, view, text));
    if (view.drag == GraphDrag::Band) items.push_back(rubberBand(view));
    SetWindowOverlay(window, items.data(), static_cast<int>(items.size()));
}
