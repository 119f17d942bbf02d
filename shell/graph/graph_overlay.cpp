// The graph window's overlay: the readout box at the top right while the pointer is over the
// frame, and the dotted rubber band of a zoom. Both are shown over the drawing, never drawn
// into it, so moving the pointer draws nothing and no print or image holds them.
#include <cstring>

#include "plot/pointer_readout.h"
#include "shell/graph/graph_view.h"
#include "shell/shell_texts.h"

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
    std::string text;
    if (view.pointerInside && readoutAt(view.drawn, view.pointer.x, view.pointer.y, readout)) text = readoutText(readout);
    if (view.pointerInside && view.zoomStopped) text += (text.empty() ? "" : "   ") + std::string(zoomStopsNote);
    if (!text.empty()) items[count++] = readoutBox(window, text);
    if (view.drag == GraphDrag::Band) items[count++] = rubberBand(view);
    SetWindowOverlay(window, items, count);
}
