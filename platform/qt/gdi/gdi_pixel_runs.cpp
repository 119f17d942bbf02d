#include "platform/qt/gdi/gdi_pixel_runs.h"

#include <QImage>
#include <QRegion>
#include <algorithm>

namespace qtplatform {

QImage* directTarget(SharedPainter& shared, QRect* bounds) {
    auto* image = dynamic_cast<QImage*>(shared.device);
    if (!image) return nullptr;
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    const QPainter& painter = shared.painter;
    if (painter.worldTransform().type() != QTransform::TxNone ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        image->devicePixelRatio() != 1.0 || painter.opacity() != 1.0)
        return nullptr;
    *bounds = image->rect();
    if (painter.hasClipping()) {
        const QRegion clip = painter.clipRegion();
        if (clip.rectCount() > 1) return nullptr;
        *bounds &= clip.boundingRect();
    }
    return image;
}

void paintRuns(SharedPainter& shared, const std::vector<QLine>& runs, QColor colour) {
    if (runs.empty()) return;
    QRect bounds;
    QImage* image = directTarget(shared, &bounds);
    if (!image) {
        shared.painter.drawLines(runs.data(), int(runs.size()));
        return;
    }
    // The painter writes into this same buffer; constBits does not detach it from the engine.
    uchar* bits = const_cast<uchar*>(image->constBits());
    const qsizetype stride = image->bytesPerLine();
    const QRgb pixel = 0xFF000000u | (colour.rgb() & 0xFFFFFFu);
    const int left = bounds.left(), right = bounds.right() + 1;  // right, bottom exclusive
    const int top = bounds.top(), bottom = bounds.bottom() + 1;
    for (const QLine& run : runs) {
        if (run.y1() == run.y2()) {  // a row: x1 .. x2 - 1
            const int y = run.y1();
            const int x1 = std::max(left, run.x1()), x2 = std::min(right, run.x2());
            if (y < top || y >= bottom || x1 >= x2) continue;
            QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
            std::fill(line + x1, line + x2, pixel);
        } else {  // a column: y1 .. y2 - 1
            const int x = run.x1();
            const int y1 = std::max(top, run.y1()), y2 = std::min(bottom, run.y2());
            if (x < left || x >= right) continue;
            uchar* at = bits + y1 * stride + qsizetype(x) * 4;
            for (int y = y1; y < y2; ++y, at += stride) *reinterpret_cast<QRgb*>(at) = pixel;
        }
    }
}

}  // namespace qtplatform
