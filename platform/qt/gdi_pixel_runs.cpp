/*
 * Paints horizontal and vertical one-pixel runs in a single colour. When the device is a plain
 * 32-bit image and the painter's state would not alter the result, the pixels are written straight
 * into the image's memory; otherwise Qt draws the lines.
 */
#include "platform/qt/gdi_pixel_runs.h"

#include <QImage>
#include <algorithm>

namespace qtplatform {
namespace {

QImage* directTarget(SharedPainter& shared) {
    auto* image = dynamic_cast<QImage*>(shared.device);
    if (!image) return nullptr;
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    const QPainter& painter = shared.painter;
    // Direct writes know nothing of clipping, transforms, blending, scaling or opacity, so any of
    // these sends the runs back to Qt.
    if (painter.hasClipping() || painter.worldTransform().type() != QTransform::TxNone ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        image->devicePixelRatio() != 1.0 || painter.opacity() != 1.0)
        return nullptr;
    return image;
}

}  // namespace

void paintRuns(SharedPainter& shared, const std::vector<QLine>& runs, QColor colour) {
    if (runs.empty()) return;
    QImage* image = directTarget(shared);
    if (!image) {
        shared.painter.drawLines(runs.data(), int(runs.size()));
        return;
    }
    // The painter writes into this same buffer; constBits does not detach it from the engine.
    uchar* bits = const_cast<uchar*>(image->constBits());
    const qsizetype stride = image->bytesPerLine();
    // Full alpha makes the same value valid in all three accepted formats, premultiplied or not.
    const QRgb pixel = 0xFF000000u | (colour.rgb() & 0xFFFFFFu);
    const int width = image->width(), height = image->height();
    for (const QLine& run : runs) {
        // The end is exclusive: (-3, 5)-(4, 5) fills x = 0 to 3. A run must go left to right or
        // top to bottom; a reversed or empty one paints nothing.
        if (run.y1() == run.y2()) {  // a row: x1 .. x2 - 1
            const int y = run.y1();
            const int x1 = std::max(0, run.x1()), x2 = std::min(width, run.x2());
            if (y < 0 || y >= height || x1 >= x2) continue;
            QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
            std::fill(line + x1, line + x2, pixel);
        } else {  // a column: y1 .. y2 - 1
            const int x = run.x1();
            const int y1 = std::max(0, run.y1()), y2 = std::min(height, run.y2());
            if (x < 0 || x >= width) continue;
            uchar* at = bits + y1 * stride + qsizetype(x) * 4;
            // Moves down one stride per row, staying in the same column.
            for (int y = y1; y < y2; ++y, at += stride) *reinterpret_cast<QRgb*>(at) = pixel;
        }
    }
}

}  // namespace qtplatform
