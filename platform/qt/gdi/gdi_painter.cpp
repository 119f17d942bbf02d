// Bringing a DC's selected pen, brush and font onto its painter, only when they changed.
#include "platform/qt/gdi/gdi_painter.h"

namespace qtplatform {
namespace {

void applyPen(SharedPainter& shared, HPEN pen) {
    if (shared.appliedPen == pen->serial) return;
    if (pen->qpen.isCosmetic() && shared.device->devicePixelRatio() != 1) {
        // On a HiDPI image a one-pixel pen is one logical pixel wide, as a native application
        // at that ratio draws it, not one of the image's finer pixels.
        QPen logical = pen->qpen;
        logical.setCosmetic(false);
        shared.painter.setPen(logical);
    } else {
        shared.painter.setPen(pen->qpen);
    }
    shared.appliedPen = pen->serial;
}

}  // namespace

QPainter* linePainter(HDC dc) {
    if (!dc->paint) return nullptr;
    applyPen(*dc->paint, dc->pen);
    return &dc->paint->painter;
}

QPainter* shapePainter(HDC dc) {
    if (!dc->paint) return nullptr;
    SharedPainter& shared = *dc->paint;
    applyPen(shared, dc->pen);
    if (shared.appliedBrush != dc->brush->serial) {
        shared.painter.setBrush(dc->brush->qbrush);
        shared.appliedBrush = dc->brush->serial;
    }
    return &shared.painter;
}

const QFont& deviceFont(HDC dc) {
    int dpi = dc->device ? dc->device->logicalDpiY() : 96;
    return dc->font->fontForDpi(dpi);
}

QPainter* textPainter(HDC dc) {
    if (!dc->paint) return nullptr;
    SharedPainter& shared = *dc->paint;
    if (shared.appliedFont != dc->font->serial) {
        shared.painter.setFont(deviceFont(dc));
        shared.appliedFont = dc->font->serial;
    }
    shared.painter.setPen(toQColor(dc->textColor));
    shared.appliedPen = 0;
    return &shared.painter;
}

SmoothPenScope::SmoothPenScope(HDC dc, QPainter* painter) {
    if (!painter || !dc->pen->smooth) return;
    painter_ = painter;
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, true);
    if (dc->paint->raster) painter_->translate(0.5, 0.5);
}

SmoothPenScope::~SmoothPenScope() {
    if (painter_) painter_->restore();
}

}  // namespace qtplatform
