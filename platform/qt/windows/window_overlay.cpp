// The overlay of a window: shapes painted over its backing image when the client widget shows
// it. They live beside the image, never in it, so a paint, a print or a copy of the image never
// holds them, and changing them repaints only the screen.
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstring>

#include "platform/qt/text_encoding.h"
#include "platform/qt/windows/window_handles.h"

namespace qtplatform {
namespace {
// Keeps a window's overlay, a list of items and one line, in its WindowRecord and draws it through
// a painter passed in. SetWindowOverlay and SetWindowOverlayLine check their input, copy it into
// the record and ask the client widget to repaint; paintOverlay reads the record and draws the
// line first, so the items lie over it. overlayItemArea serves both sides: it places the boxes for
// painting and tells which area a change must repaint, so the size of a drawn item and its area
// there have to change together.
constexpr int kPadding = 4;  // between a text box's frame and its text
constexpr int kBarHeight = 10;   // the bar of a progress box
constexpr int kBarMinimumWidth = 240;

// Progress counts in thousandths; a value outside 0 to 1000, such as -1, gives a box with text and
// no bar.
bool hasBar(const OVERLAYITEM& item) { return item.progress >= 0 && item.progress <= 1000; }

QFont overlayFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

QColor colourOf(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

QString textOf(const OVERLAYITEM& item) {
    // strnlen ends at the limit, so a text that fills its field without a terminator is not read
    // past it.
    return fromProgramText(item.text, static_cast<int>(strnlen(item.text, OVERLAY_TEXT_LIMIT)));
}

// Accepts corners in either order. QRect counts both corner points as inside: left 10 and right 20
// make a width of 11.
QRect frameRect(const RECT& r) {
    return QRect(QPoint(std::min(r.left, r.right), std::min(r.top, r.bottom)),
                 QPoint(std::max(r.left, r.right), std::max(r.top, r.bottom)));
}
}  // namespace

QRect overlayItemArea(const OVERLAYITEM& item) {
    if (item.kind == OVERLAY_TEXT_BOX) {
        QFontMetrics metrics(overlayFont());
        int width = metrics.horizontalAdvance(textOf(item)) + 2 * kPadding + 2;
        int height = metrics.height() + 2 * kPadding + 2;
        return QRect(item.rect.right - width, item.rect.top, width, height);
    }
    if (item.kind == OVERLAY_DOTTED_FRAME || item.kind == OVERLAY_DOT || item.kind == OVERLAY_HATCHED_BAND)
        return frameRect(item.rect).adjusted(-1, -1, 1, 1);
    if (item.kind == OVERLAY_PROGRESS_BOX) {
        QFontMetrics metrics(overlayFont());
        int width = metrics.horizontalAdvance(textOf(item)) + 4 * kPadding + 2;
        int height = metrics.height() + 2 * kPadding + 2;
        if (hasBar(item)) {
            width = std::max(width, kBarMinimumWidth);
            height += kBarHeight + kPadding;
        }
        return QRect(item.rect.left - width / 2, item.rect.top - height / 2, width, height);
    }
    return QRect();
}

void paintOverlay(QPainter& painter, const WindowRecord& record) {
    if (record.overlayLine.size() > 1) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(record.overlayLineColour, record.overlayLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const std::vector<QPoint>& line = record.overlayLine;
        size_t start = 0;
        for (size_t i = 0; i <= line.size(); ++i) {
            if (i < line.size() && line[i].x() != OVERLAY_LINE_BREAK) continue;
            if (i - start > 1) painter.drawPolyline(line.data() + start, static_cast<int>(i - start));
            start = i + 1;
        }
        painter.restore();
    }
    for (const OVERLAYITEM& item : record.overlay) {
        if (item.kind == OVERLAY_TEXT_BOX) {
            QRect box = overlayItemArea(item).adjusted(0, 0, -1, -1);
            painter.setPen(QPen(colourOf(item.color), 1));
            painter.setBrush(colourOf(item.fill));
            painter.drawRect(box);
            painter.setFont(overlayFont());
            painter.drawText(box.adjusted(kPadding, kPadding, -kPadding, -kPadding), Qt::AlignLeft | Qt::AlignVCenter,
                             textOf(item));
            painter.setBrush(Qt::NoBrush);
        } else if (item.kind == OVERLAY_PROGRESS_BOX) {
            QRect box = overlayItemArea(item).adjusted(0, 0, -1, -1);
            painter.setPen(QPen(colourOf(item.color), 1));
            painter.setBrush(colourOf(item.fill));
            painter.drawRect(box);
            QRect inside = box.adjusted(2 * kPadding, kPadding, -2 * kPadding, -kPadding);
            QRect textArea = inside;
            if (hasBar(item)) {
                textArea.setBottom(inside.bottom() - kBarHeight - kPadding);
                QRect bar(inside.left(), inside.bottom() - kBarHeight + 1, inside.width(), kBarHeight);
                painter.setBrush(Qt::white);
                painter.drawRect(bar.adjusted(0, 0, -1, -1));
                int filled = static_cast<int>(static_cast<long long>(bar.width() - 2) * item.progress / 1000);
                if (filled > 0) painter.fillRect(QRect(bar.left() + 1, bar.top() + 1, filled, bar.height() - 2), QColor(0, 120, 215));
            }
            painter.setFont(overlayFont());
            painter.drawText(textArea, Qt::AlignCenter, textOf(item));
            painter.setBrush(Qt::NoBrush);
        } else if (item.kind == OVERLAY_DOTTED_FRAME) {
            QPen pen(colourOf(item.color), 1, Qt::DotLine);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(frameRect(item.rect));
        } else if (item.kind == OVERLAY_HATCHED_BAND) {
            painter.fillRect(frameRect(item.rect), QBrush(colourOf(item.color), Qt::BDiagPattern));
        } else if (item.kind == OVERLAY_DOT) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(colourOf(item.color), 1));
            painter.setBrush(colourOf(item.fill));
            painter.drawEllipse(QRectF(frameRect(item.rect)));
            painter.restore();
        }
    }
}
}  // namespace qtplatform

using namespace qtplatform;

BOOL WINAPI SetWindowOverlay(HWND window, const OVERLAYITEM* items, int count) {
    WindowRecord* record = recordOf(window);
    if (!record || !hasClientArea(*record) || count < 0 || (count > 0 && !items)) return FALSE;
    QRegion changed;
    // The old areas must be gathered before the list is replaced; otherwise a removed or moved
    // item would stay on the screen.
    for (const OVERLAYITEM& item : record->overlay) changed += overlayItemArea(item);
    record->overlay.assign(items, items + count);
    for (const OVERLAYITEM& item : record->overlay) changed += overlayItemArea(item);
    if (!changed.isEmpty()) updateClientWidget(*record, changed);
    return TRUE;
}

BOOL WINAPI GetOverlayItemRect(const OVERLAYITEM* item, LPRECT rect) {
    if (!item || !rect) return FALSE;
    const QRect area = overlayItemArea(*item);
    *rect = RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    return TRUE;
}

BOOL WINAPI SetWindowOverlayLine(HWND window, const POINT* points, int count, COLORREF color, int width) {
    WindowRecord* record = recordOf(window);
    if (!record || !hasClientArea(*record) || count < 0 || (count > 0 && !points)) return FALSE;
    std::vector<QPoint> line;
    line.reserve(static_cast<size_t>(count));
    // Break markers are stored like points; paintOverlay splits the line at them.
    for (int i = 0; i < count; ++i) line.emplace_back(points[i].x, points[i].y);
    if (line == record->overlayLine && record->overlayLineColour == colourOf(color) && record->overlayLineWidth == width)
        return TRUE;  // unchanged: nothing to repaint
    record->overlayLine = std::move(line);
    record->overlayLineColour = colourOf(color);
    record->overlayLineWidth = width;
    // Repaints the whole client area, since the extent of neither the old nor the new line is
    // worked out.
    updateClientWidget(*record);
    return TRUE;
}
