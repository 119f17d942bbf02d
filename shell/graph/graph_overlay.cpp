// The graph window's overlay: the readout box at the top right while the pointer is over the
// frame, and the dotted rubber band of a zoom. Both are shown over the drawing, never drawn
// into it, so moving the pointer draws nothing and no print or image holds them.
#include <cstring>

#include "plot/pointer_readout.h"
#include "shell/graph/graph_view.h"

namespace {
constexpr int readoutInset = 4;  // from the client area's top right corner

OVERLAYITEM readoutBox(HWND window, const std::string& text) {
    RECT client = {};
    GetClientRect(window, &client);
    OVERLAYITEM item = {};
    item.kind = OVERLAY_TEXT_BOX;
    item.rect = RECT{client.right - readoutInset, readoutInset, client.right - readoutInset, readoutInset};
    item.color = RGB(0, 0, 0);
    item.fill = RGB(255, 255, 225);
    size_t length = std::min(text.size(), sizeof item.text - 1);
    std::memcpy(item.text, text.data(), length);
    item.text[length] = '\0';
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
}  // namespace

void refreshGraphOverlay(HWND window, GraphView& view) {
    OVERLAYITEM items[2];
    int count = 0;
    Readout readout;
    if (view.pointerInside && readoutAt(view.drawn, view.pointer.x, view.pointer.y, readout))
        items[count++] = readoutBox(window, readoutText(readout));
    if (view.drag == GraphDrag::Band) items[count++] = rubberBand(view);
    SetWindowOverlay(window, items, count);
}
