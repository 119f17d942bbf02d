// SelectObject: swaps the pen, brush or font of a DC and hands back the previous one.
#include "platform/qt/gdi/device_context.h"
#include "platform/qt/gdi/gdi_objects.h"
#include "platform/qt/gdi/gdi_recorder.h"

using namespace qtplatform;

namespace {

template <typename Handle>
HGDIOBJ swapSelected(Handle& slot, Handle replacement) {
    Handle previous = slot;
    slot = replacement;
    noteSelected(replacement);
    noteDeselected(previous);  // may free an object deleted while it was selected
    return previous;
}

}  // namespace

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ handle) {
    if (!dc) return nullptr;
    GdiObject* object = findGdiObject(handle);
    if (dc->recorder) {
        recorder_dc::GdiCall call;
        call.name = "SelectObject";
        call.object = dc->recorder->nameOfHandle(handle);
        call.text = "SelectObject(" + call.object + ")";
        if (!object)
            dc->recorder->problem(call.text + ": not a live object");
        else if (object->deletePending)
            dc->recorder->problem(call.text + ": already deleted");
        dc->recorder->record(std::move(call));
    }
    if (!object || object->deletePending) return nullptr;
    if (HPEN pen = asPen(object)) return swapSelected(dc->pen, pen);
    if (HBRUSH brush = asBrush(object)) return swapSelected(dc->brush, brush);
    if (HFONT font = asFont(object)) return swapSelected(dc->font, font);
    return nullptr;
}
