// GetDeviceCaps: the drawable size and resolution of the DC's device.
#include <cmath>

#include "platform/qt/gdi/device_context.h"
#include "platform/qt/gdi/gdi_recorder.h"

using namespace qtplatform;

namespace {

// Answers capability queries from the device's pixel size and DPI, deriving the physical size in
// millimetres from those two. When the DC has a recorder, the call is logged first, with the index
// spelled out if it is one of the six known here and as a plain number otherwise, and the answer
// is still computed and returned.
const char* capabilityName(int index) {
    switch (index) {
        case HORZSIZE: return "HORZSIZE";
        case VERTSIZE: return "VERTSIZE";
        case HORZRES: return "HORZRES";
        case VERTRES: return "VERTRES";
        case LOGPIXELSX: return "LOGPIXELSX";
        case LOGPIXELSY: return "LOGPIXELSY";
        default: return nullptr;
    }
}

// Pixels over DPI gives inches, and 25.4 turns them into millimetres: 794 pixels at 96 dpi give
// 210.08, so 210.
int millimetres(int pixels, int dpi) {
    return dpi > 0 ? int(std::lround(pixels * 25.4 / dpi)) : 0;
}

}  // namespace

int WINAPI GetDeviceCaps(HDC dc, int index) {
    if (!dc) return 0;
    if (dc->recorder) {
        recorder_dc::GdiCall call = numericCall("GetDeviceCaps", {index});
        const char* name = capabilityName(index);
        call.text = "GetDeviceCaps(" + (name ? std::string(name) : std::to_string(index)) + ")";
        dc->recorder->record(std::move(call));
    }
    const QSize size = deviceSize(dc);
    switch (index) {
        case HORZRES: return size.width();
        case VERTRES: return size.height();
        case LOGPIXELSX: return deviceDpiX(dc);
        case LOGPIXELSY: return deviceDpiY(dc);
        case HORZSIZE: return millimetres(size.width(), deviceDpiX(dc));
        case VERTSIZE: return millimetres(size.height(), deviceDpiY(dc));
        default: return 0;
    }
}
