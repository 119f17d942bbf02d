// Polygon: the brush fills the inside (odd-even, Win32's alternate mode), then the pen outlines
// it, closed. Points far off the device are brought to a box around it first, since Qt's
// engines do not cope with coordinates near 2^31; the part on the device stays the same.
#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "platform/qt/gdi/gdi_painter.h"
#include "platform/qt/gdi/gdi_recorder.h"

using namespace qtplatform;

BOOL WINAPI Polygon(HDC dc, const POINT* points, int count) {
    if (!dc) return FALSE;
    if (dc->recorder) {
        dc->recorder->record(pointListCall("Polygon", points, count));
        return points && count >= 2;
    }
    if (!points || count < 2) return FALSE;
    QPainter* painter = shapePainter(dc);
    if (!painter) return TRUE;
    const QSize size = deviceSize(dc);
    const int slack = 4096;
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i) {
        polygon[i] = QPoint(std::clamp<int>(points[i].x, -slack, size.width() + slack),
                            std::clamp<int>(points[i].y, -slack, size.height() + slack));
    }
    painter->save();
    if (dc->pen->invisible) painter->setPen(Qt::NoPen);
    if (dc->brush->hollow) painter->setBrush(Qt::NoBrush);
    {
        SmoothPenScope smooth(dc, painter);
        painter->drawPolygon(polygon, Qt::OddEvenFill);
    }
    painter->restore();
    return TRUE;
}
