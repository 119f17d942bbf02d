// Rectangle and Ellipse in Win32's bounding-box terms: the box (left, top)-(right, bottom)
// with right and bottom exclusive, outlined with the pen and filled with the brush. With
// NULL_PEN the filled area is one pixel smaller, as on Win32. A PS_SMOOTH pen's outline is
// anti-aliased; the inside of a rectangle stays on whole pixels.
#include <QPainter>
#include <algorithm>
#include <cstdint>

#include "platform/qt/gdi/gdi_ellipse_raster.h"
#include "platform/qt/gdi/gdi_line_raster.h"
#include "platform/qt/gdi/gdi_painter.h"
#include "platform/qt/gdi/gdi_pixel_runs.h"
#include "platform/qt/gdi/gdi_recorder.h"

using namespace qtplatform;

namespace {

// A box that is normalised, in 64 bits so that no difference overflows.
struct Box {
    int64_t left, top, right, bottom;
    int64_t width() const { return right - left; }
    int64_t height() const { return bottom - top; }
};

Box normalised(int left, int top, int right, int bottom) {
    return Box{std::min(left, right), std::min(top, bottom), std::max(left, right),
               std::max(top, bottom)};
}

// Device area plus room for the widest pen; whatever lies beyond it cannot show.
Box reach(HDC dc) {
    const int64_t slack = 64 + std::max(1, dc->pen->width);
    return Box{-slack, -slack, deviceSize(dc).width() + slack, deviceSize(dc).height() + slack};
}

bool disjoint(const Box& a, const Box& b) {
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

bool pixelExact(HDC dc) {
    return dc->paint->raster && dc->pen->onePixelSolid &&
           dc->paint->painter.worldTransform().type() == QTransform::TxNone;
}

}  // namespace

BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom) {
    if (!dc) return FALSE;
    if (dc->recorder) {
        dc->recorder->record(numericCall("Rectangle", {left, top, right, bottom}));
        return TRUE;
    }
    QPainter* painter = shapePainter(dc);
    if (!painter) return FALSE;
    Box box = normalised(left, top, right, bottom);
    const Box visible = reach(dc);
    if (box.width() < 1 || box.height() < 1 || disjoint(box, visible)) return TRUE;
    // Edges beyond the reach are invisible, so the box can be cut to it without a change.
    box = Box{std::max(box.left, visible.left), std::max(box.top, visible.top),
              std::min(box.right, visible.right), std::min(box.bottom, visible.bottom)};
    const int l = int(box.left), t = int(box.top), r = int(box.right), b = int(box.bottom);
    if (!dc->brush->hollow && r - l > 1 && b - t > 1)
        painter->fillRect(QRect(l, t, r - l - 1, b - t - 1), dc->brush->qbrush);
    if (dc->pen->invisible) return TRUE;
    if (pixelExact(dc)) {
        std::vector<QLine>& runs = dc->runBuffer;
        runs.clear();
        const QRect clip(QPoint(0, 0), deviceSize(dc));
        appendLineRuns(QPoint(l, t), QPoint(r, t), clip, runs);
        appendLineRuns(QPoint(l, b - 1), QPoint(r, b - 1), clip, runs);
        appendLineRuns(QPoint(l, t), QPoint(l, b), clip, runs);
        appendLineRuns(QPoint(r - 1, t), QPoint(r - 1, b), clip, runs);
        paintRuns(*dc->paint, runs, dc->pen->qpen.color());
        return TRUE;
    }
    painter->save();
    painter->setBrush(Qt::NoBrush);
    {
        SmoothPenScope smooth(dc, painter);
        painter->drawRect(QRectF(l, t, r - l - 1, b - t - 1));
    }
    painter->restore();
    return TRUE;
}

BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom) {
    if (!dc) return FALSE;
    if (dc->recorder) {
        dc->recorder->record(numericCall("Ellipse", {left, top, right, bottom}));
        return TRUE;
    }
    QPainter* painter = shapePainter(dc);
    if (!painter) return FALSE;
    const Box box = normalised(left, top, right, bottom);
    if (box.width() < 1 || box.height() < 1 || disjoint(box, reach(dc))) return TRUE;
    // An ellipse cannot be cut to the device; one this large is past what Qt draws reliably.
    const int64_t limit = int64_t(1) << 24;
    if (box.width() > limit || box.height() > limit) return TRUE;
    const int l = int(box.left), t = int(box.top);
    const int w = int(box.width()) - 1, h = int(box.height()) - 1;
    if (w == 0 || h == 0) {
        // One pixel wide or high: Qt draws no ellipse of zero extent, Win32 a line of pixels.
        if (!dc->pen->invisible)
            painter->fillRect(QRect(l, t, w + 1, h + 1), dc->pen->qpen.color());
        return TRUE;
    }
    if (pixelExact(dc)) {
        std::vector<QLine>& outline = dc->runBuffer;
        std::vector<QLine>& inside = dc->fillBuffer;
        outline.clear();
        inside.clear();
        appendEllipseRuns(QRect(l, t, w + 1, h + 1),
                          QRect(QPoint(0, 0), deviceSize(dc)), outline, inside);
        if (!dc->brush->hollow) paintRuns(*dc->paint, inside, dc->brush->qbrush.color());
        paintRuns(*dc->paint, outline, dc->pen->qpen.color());
        return TRUE;
    }
    SmoothPenScope smooth(dc, painter);
    painter->drawEllipse(QRect(l, t, w, h));
    return TRUE;
}
