// MoveToEx, LineTo and Polyline. One-pixel solid pens on images are placed pixel by pixel
// (gdi_line_raster.h) and drawn as one batch of row and column runs; other pens and devices
// use Qt's lines, anti-aliased for PS_SMOOTH pens.
#include <QLineF>
#include <algorithm>
#include <cmath>
#include <QPainter>

#include "platform/qt/gdi/gdi_line_raster.h"
#include "platform/qt/gdi/gdi_painter.h"
#include "platform/qt/gdi/gdi_pixel_runs.h"
#include "platform/qt/gdi/gdi_recorder.h"
#include "platform/qt/gdi/gdi_smooth_lines.h"

using namespace qtplatform;

namespace {

// Runs gathered before they are handed to the painter; bounds the buffer on long polylines.
constexpr size_t kRunBatch = 1 << 14;

bool pixelExact(HDC dc) {
    return dc->paint->raster && dc->pen->onePixelSolid &&
           dc->paint->painter.worldTransform().type() == QTransform::TxNone;
}

QRect deviceRect(HDC dc) {
    return QRect(QPoint(0, 0), deviceSize(dc));
}

// Qt's own lines (wide pens, printers) get segments cut to a generous box around the device:
// its engines do not cope with coordinates near 2^31.
QRectF vectorBounds(HDC dc) {
    const double slack = 4096.0;
    const QSize size = deviceSize(dc);
    return QRectF(-slack, -slack, size.width() + 2 * slack, size.height() + 2 * slack);
}

void flushRuns(HDC dc, std::vector<QLine>& runs) {
    paintRuns(*dc->paint, runs, dc->pen->qpen.color());
    runs.clear();
}

// Thick runs of image pixels: each pixel of the runs becomes a square of block x block pixels
// from it rightward and downward.
void thickenRuns(const std::vector<QLine>& runs, int block, std::vector<QLine>& out) {
    out.clear();
    for (const QLine& run : runs) {
        for (int d = 0; d < block; ++d) {
            if (run.y1() == run.y2()) out.emplace_back(run.x1(), run.y1() + d, run.x2() + block - 1, run.y1() + d);
            else out.emplace_back(run.x1() + d, run.y1(), run.x1() + d, run.y2() + block - 1);
        }
    }
}

void flushDeviceRuns(HDC dc, std::vector<QLine>& runs, int block) {
    thickenRuns(runs, block, dc->fillBuffer);
    paintDeviceRuns(*dc->paint, dc->fillBuffer, dc->pen->qpen.color());
    runs.clear();
}

// A one-pixel line on a HiDPI image, as a native application at that ratio draws it: placed
// at the image's own resolution (so slopes step by image pixels, not by logical ones) and
// `ratio` image pixels thick, so that it is as wide as a logical pixel.
void drawDeviceSegments(HDC dc, const POINT* points, int count, qreal ratio) {
    std::vector<QLine>& runs = dc->runBuffer;
    runs.clear();
    const int block = std::max(1, int(std::lround(ratio)));
    const QRect clip(0, 0, dc->device->width(), dc->device->height());
    // Far ends are cut first, so that their image coordinates stay in range.
    const QRectF reach = vectorBounds(dc);
    // The line's logical pixel [x, x + 1) is centred on image column x * ratio + block / 2.
    auto devicePoint = [ratio](QPointF p) { return QPoint(int(std::lround(p.x() * ratio)), int(std::lround(p.y() * ratio))); };
    for (int i = 0; i + 1 < count; ++i) {
        QLineF segment(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
        if (!clipSegment(segment, reach)) continue;
        appendLineRuns(devicePoint(segment.p1()), devicePoint(segment.p2()), clip, runs);
        if (runs.size() >= kRunBatch) flushDeviceRuns(dc, runs, block);
    }
    flushDeviceRuns(dc, runs, block);
}

// Draws the segments through points[0..count) with the DC's pen; the last point is left out.
void drawSegments(HDC dc, const POINT* points, int count) {
    QPainter* painter = linePainter(dc);
    if (!painter || dc->pen->invisible) return;
    if (pixelExact(dc) && devicePixelRatioOf(dc) != 1) {
        drawDeviceSegments(dc, points, count, devicePixelRatioOf(dc));
        return;
    }
    if (pixelExact(dc)) {
        std::vector<QLine>& runs = dc->runBuffer;
        runs.clear();
        const QRect clip = deviceRect(dc);
        for (int i = 0; i + 1 < count; ++i) {
            appendLineRuns(QPoint(points[i].x, points[i].y),
                           QPoint(points[i + 1].x, points[i + 1].y), clip, runs);
            if (runs.size() >= kRunBatch) flushRuns(dc, runs);
        }
        flushRuns(dc, runs);
        return;
    }
    // The pixel-writing lines are solid; a dashed pen keeps Qt's dashes.
    if (dc->pen->smooth && dc->pen->style == PS_SOLID && dc->paint->raster &&
        paintSmoothSegments(*dc->paint, points, count, 1, dc->pen->width, dc->pen->qpen.color()))
        return;
    SmoothPenScope smooth(dc, painter);
    const QRectF bounds = vectorBounds(dc);
    std::vector<QPoint>& buffer = dc->pointBuffer;
    buffer.clear();
    bool allInside = true;
    for (int i = 0; i < count; ++i) {
        if (!bounds.contains(points[i].x, points[i].y)) {
            allInside = false;
            break;
        }
    }
    if (allInside) {
        buffer.reserve(size_t(count));
        for (int i = 0; i < count; ++i) buffer.emplace_back(points[i].x, points[i].y);
        painter->drawPolyline(buffer.data(), count);
        return;
    }
    for (int i = 0; i + 1 < count; ++i) {
        QLineF segment(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
        if (clipSegment(segment, bounds)) painter->drawLine(segment);
    }
}

// PolylineFine on a device that draws between the pixels: Qt's lines at the points' own
// positions, anti-aliased by Qt's raster engine on an image.
// A smooth curve is handed to Qt's raster engine as whole polylines: one stroke outline
// filled with exact coverage, so joins between its short segments leave no holes and are
// not blended twice. Stretches outside the box are cut off; each piece inside is one polyline.
void drawSmoothPolyline(QPainter* painter, const std::vector<QPointF>& points, const QRectF& bounds) {
    std::vector<QPointF> piece;
    auto flush = [&] {
        if (piece.size() >= 2) painter->drawPolyline(piece.data(), int(piece.size()));
        piece.clear();
    };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        QLineF segment(points[i], points[i + 1]);
        if (!clipSegment(segment, bounds)) {
            flush();
            continue;
        }
        if (piece.empty() || piece.back() != segment.p1()) {
            flush();
            piece.push_back(segment.p1());
        }
        piece.push_back(segment.p2());
        if (segment.p2() != points[i + 1]) flush();
    }
    flush();
}

void drawFineSegments(HDC dc, const POINT* points, int count) {
    QPainter* painter = linePainter(dc);
    if (!painter || dc->pen->invisible) return;
    SmoothPenScope smooth(dc, painter);
    if (dc->paint->raster && dc->pen->smooth && dc->pen->width <= 1) {
        // Qt's cosmetic lines shade pixels by their distance from the line, up to a third off
        // the area covered; a hair over one pixel takes the outline stroker, which fills by
        // the exact area. The scope restores the pen.
        QPen pen = dc->pen->qpen;
        pen.setCosmetic(false);
        pen.setWidthF(1 + 1.0 / 1024);
        painter->setPen(pen);
    }
    const QRectF bounds = vectorBounds(dc);
    const double unit = 1.0 / FINE_UNITS_PER_PIXEL;
    std::vector<QPointF> fine;
    fine.reserve(size_t(count));
    bool allInside = true;
    int keptIndex = 0;
    // Qt's stroker bulges where many segments much shorter than the pen is wide meet at
    // slightly different angles (the points' rounding to sixteenths makes such angles): on an
    // image, points closer than half a pixel to the last one kept are passed over (the last
    // point always stays). A curve bends too little within half a pixel for it to show.
    const bool thin = dc->paint->raster && dc->pen->smooth;
    const LONG closest = FINE_UNITS_PER_PIXEL / 2;
    for (int i = 0; i < count; ++i) {
        if (thin && i > 0 && i + 1 < count) {
            const POINT& kept = points[keptIndex];
            const long long dx = points[i].x - kept.x, dy = points[i].y - kept.y;
            if (dx * dx + dy * dy < static_cast<long long>(closest) * closest) continue;
        }
        keptIndex = i;
        fine.emplace_back(points[i].x * unit, points[i].y * unit);
        allInside = allInside && bounds.contains(fine.back());
    }
    count = int(fine.size());
    if (allInside) {
        painter->drawPolyline(fine.data(), count);
        return;
    }
    if (dc->pen->smooth) {
        drawSmoothPolyline(painter, fine, bounds);
        return;
    }
    for (int i = 0; i + 1 < count; ++i) {
        QLineF segment(fine[size_t(i)], fine[size_t(i) + 1]);
        if (clipSegment(segment, bounds)) painter->drawLine(segment);
    }
}

// A point in sixteenths as the pixel it lies in.
LONG toPixel(LONG fine) {
    return fine >= 0 ? fine / FINE_UNITS_PER_PIXEL : -((-(fine + 1)) / FINE_UNITS_PER_PIXEL) - 1;
}

}  // namespace

BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    if (!dc) return FALSE;
    if (previous) *previous = POINT{dc->position.x(), dc->position.y()};
    dc->position = QPoint(x, y);
    if (dc->recorder) dc->recorder->record(numericCall("MoveToEx", {x, y}));
    return TRUE;
}

BOOL WINAPI LineTo(HDC dc, int x, int y) {
    if (!dc) return FALSE;
    const POINT ends[2] = {{dc->position.x(), dc->position.y()}, {x, y}};
    dc->position = QPoint(x, y);
    if (dc->recorder) {
        dc->recorder->record(numericCall("LineTo", {x, y}));
        return TRUE;
    }
    drawSegments(dc, ends, 2);
    return TRUE;
}

namespace {
// Logs a polyline call with its points; true when it would draw (two points at least).
BOOL recordPointList(HDC dc, const char* name, const POINT* points, int count) {
    dc->recorder->record(pointListCall(name, points, count));
    return points && count >= 2;
}
}  // namespace

BOOL WINAPI Polyline(HDC dc, const POINT* points, int count) {
    if (!dc) return FALSE;
    if (dc->recorder) return recordPointList(dc, "Polyline", points, count);
    if (!points || count < 2) return FALSE;
    drawSegments(dc, points, count);
    return TRUE;
}

BOOL WINAPI PolylineFine(HDC dc, const POINT* points, int count) {
    if (!dc) return FALSE;
    if (dc->recorder) return recordPointList(dc, "PolylineFine", points, count);
    if (!points || count < 2) return FALSE;
    if (!dc->paint) return TRUE;
    if (!dc->paint->raster || dc->pen->smooth) {
        drawFineSegments(dc, points, count);
        return TRUE;
    }
    std::vector<POINT> pixels(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) pixels[size_t(i)] = POINT{toPixel(points[i].x), toPixel(points[i].y)};
    drawSegments(dc, pixels.data(), count);
    return TRUE;
}
