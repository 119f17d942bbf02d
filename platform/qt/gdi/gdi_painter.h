// The painter shared by the DCs that paint on one device, and how the GDI calls bring a DC's
// selected objects onto it (internal to platform/qt/).
#pragma once

#include <QPaintDevice>
#include <QPainter>
#include <cstdint>

#include "platform/qt/gdi/device_context.h"
#include "platform/qt/gdi/gdi_objects.h"

namespace qtplatform {

struct SharedPainter {
    QPaintDevice* device = nullptr;
    QPainter painter;
    int users = 0;
    bool raster = false;  // an image: one-pixel lines are placed pixel by pixel
    // Serial numbers of the objects applied to the painter (0: none or something else), so
    // a call sets pen, brush or font only when they changed.
    uint64_t appliedPen = 0;
    uint64_t appliedBrush = 0;
    uint64_t appliedFont = 0;
    void forgetApplied() { appliedPen = appliedBrush = appliedFont = 0; }
};

// The DC's painter with its pen (and for shapes its brush) applied; nullptr when the DC
// is not painting.
QPainter* linePainter(HDC dc);
QPainter* shapePainter(HDC dc);
// The painter with the DC's font applied and the text colour as its pen.
QPainter* textPainter(HDC dc);

// The DC's font as it draws on the DC's device.
const QFont& deviceFont(HDC dc);

// While it lives, what a PS_SMOOTH pen draws on the painter is anti-aliased; on a raster
// device it is moved by half a pixel as well, so that a line through whole coordinates is
// centred on the pixels a sharp line would fill. Other pens are left alone.
class SmoothPenScope {
public:
    SmoothPenScope(HDC dc, QPainter* painter);
    ~SmoothPenScope();
    SmoothPenScope(const SmoothPenScope&) = delete;
    SmoothPenScope& operator=(const SmoothPenScope&) = delete;

private:
    QPainter* painter_ = nullptr;
};

}  // namespace qtplatform
