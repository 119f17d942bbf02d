/*
 * Turns lists of one-pixel-wide runs into coloured pixels, by writing them into the image's memory
 * where possible and through the painter otherwise. paintRuns takes logical coordinates: at a
 * device pixel ratio of 1 it asks directTarget whether it may write directly, and at other
 * positive ratios it enlarges the runs and hands them to paintDeviceRuns, which makes its own
 * similar test. Both direct paths end in writeRuns, which does the clipping. Runs are half-open:
 * the end coordinate is not painted.
 */
#include "platform/qt/gdi/gdi_pixel_runs.h"

#include <QImage>
#include <QRegion>
#include <algorithm>
#include <cmath>

namespace qtplatform {

QImage* directTarget(SharedPainter& shared, QRect* bounds) {
    auto* image = dynamic_cast<QImage*>(shared.device);
    if (!image) return nullptr;
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    const QPainter& painter = shared.painter;
    // The clip below is read in logical coordinates, which equal image pixels only without a
    // transformation and at ratio 1.
    if (painter.worldTransform().type() != QTransform::TxNone ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        image->devicePixelRatio() != 1.0 || painter.opacity() != 1.0)
        return nullptr;
    *bounds = image->rect();
    if (painter.hasClipping()) {
        // An empty clip has no rectangles and passes this test; its empty bounding box then leaves
        // bounds empty, so nothing is written.
        const QRegion clip = painter.clipRegion();
        if (clip.rectCount() > 1) return nullptr;
        *bounds &= clip.boundingRect();
    }
    return image;
}

namespace {
// Writes the runs straight into the image, inside bounds (right and bottom exclusive).
void writeRuns(QImage& image, const QRect& bounds, const std::vector<QLine>& runs, QColor colour) {
    // The painter writes into this same buffer; constBits does not detach it from the engine.
    uchar* bits = const_cast<uchar*>(image.constBits());
    const qsizetype stride = image.bytesPerLine();
    // Alpha is forced to opaque, so the same 32-bit value is right for all three accepted formats,
    // premultiplied or not. The colour's own alpha is dropped: red 10, green 20, blue 30 gives
    // 0xFF0A141E.
    const QRgb pixel = 0xFF000000u | (colour.rgb() & 0xFFFFFFu);
    const int left = bounds.left(), right = bounds.right() + 1;  // right, bottom exclusive
    const int top = bounds.top(), bottom = bounds.bottom() + 1;
    for (const QLine& run : runs) {
        if (run.y1() == run.y2()) {  // a row: x1 .. x2 - 1
            const int y = run.y1();
            // Clipping comes before any address is formed. With left 0, a run from -5 to 10
            // becomes 0 to 10 and fills ten pixels.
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

// The image pixel where logical coordinate v begins.
int deviceEdge(int v, qreal ratio) { return int(std::lround(v * ratio)); }
}  // namespace

void paintRuns(SharedPainter& shared, const std::vector<QLine>& runs, QColor colour) {
    if (runs.empty()) return;
    const qreal ratio = shared.device->devicePixelRatio();
    if (ratio != 1 && ratio > 0) {
        // Each logical pixel is the block of image pixels it covers: the 1x picture, enlarged.
        std::vector<QLine> device;
        // Rounding gives a logical pixel at most ceil(ratio) image pixels across, so this is
        // enough for every run: two per run at 1.5.
        device.reserve(runs.size() * size_t(std::ceil(ratio)));
        for (const QLine& run : runs) {
            if (run.y1() == run.y2()) {
                for (int y = deviceEdge(run.y1(), ratio); y < deviceEdge(run.y1() + 1, ratio); ++y)
                    device.emplace_back(deviceEdge(run.x1(), ratio), y, deviceEdge(run.x2(), ratio), y);
            } else {
                for (int x = deviceEdge(run.x1(), ratio); x < deviceEdge(run.x1() + 1, ratio); ++x)
                    device.emplace_back(x, deviceEdge(run.y1(), ratio), x, deviceEdge(run.y2(), ratio));
            }
        }
        paintDeviceRuns(shared, device, colour);
        return;
    }
    QRect bounds;
    QImage* image = directTarget(shared, &bounds);
    if (!image) {
        // This path ignores colour and draws with the pen already on the painter, so the caller
        // must have applied the matching pen first.
        shared.painter.drawLines(runs.data(), int(runs.size()));
        return;
    }
    writeRuns(*image, bounds, runs, colour);
}

void paintDeviceRuns(SharedPainter& shared, const std::vector<QLine>& runs, QColor colour) {
    if (runs.empty()) return;
    auto* image = dynamic_cast<QImage*>(shared.device);
    const qreal ratio = shared.device->devicePixelRatio();
    QPainter& painter = shared.painter;
    const bool plain = image &&
                       (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32 ||
                        image->format() == QImage::Format_ARGB32_Premultiplied) &&
                       painter.worldTransform().type() == QTransform::TxNone &&
                       painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.opacity() == 1.0;
    QRect bounds = image ? image->rect() : QRect();
    bool direct = plain;
    if (direct && painter.hasClipping()) {
        const QRegion clip = painter.clipRegion();
        if (clip.rectCount() > 1) direct = false;
        const QRect box = clip.boundingRect();
        // The clip is in logical units and the runs in image pixels, so the box is scaled by its
        // outer edges. At ratio 1.5, columns 10 to 19 become 15 to 29.
        bounds &= QRect(QPoint(deviceEdge(box.left(), ratio), deviceEdge(box.top(), ratio)),
                        QPoint(deviceEdge(box.right() + 1, ratio) - 1, deviceEdge(box.bottom() + 1, ratio) - 1));
    }
    if (direct) {
        writeRuns(*image, bounds, runs, colour);
        return;
    }
    // Through the painter, in image pixels: one-pixel aliased lines draw these runs exactly.
    painter.save();
    // Combined with the existing transformation, this cancels the device pixel ratio, so one unit
    // is one image pixel.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio), true);
    // The save and restore around this bring the shared pen back, which keeps appliedPen true for
    // the next call.
    painter.setPen(QPen(colour, 1));
    painter.drawLines(runs.data(), int(runs.size()));
    painter.restore();
}

}  // namespace qtplatform
