/*
 * Turns program text into the string Qt measures and draws, picks the font metrics that match the
 * drawing, and computes where text resumes after a tab. Tab arithmetic is pure and works on
 * absolute x values.
 */
#include "platform/qt/gdi/gdi_text_layout.h"

#include <QPainter>
#include <cstdlib>

#include "platform/qt/gdi/gdi_painter.h"
#include "platform/qt/text_encoding.h"

namespace qtplatform {

QString toQtText(const char* text, int length) {
    // A negative length must stop here, since fromProgramText would take it as "up to the
    // terminating zero".
    if (!text || length <= 0) return QString();
    QString out = fromProgramText(text, length);
    for (QChar& c : out) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QChar(u' ');
    }
    return out;
}

QFontMetrics deviceFontMetrics(HDC dc) {
    // The painter that draws the text also measures it, so widths and output agree.
    if (dc->paint) return textPainter(dc)->fontMetrics();
    return QFontMetrics(deviceFont(dc), dc->device);
}

namespace {

int nextMultiple(int x, int origin, int interval) {
    if (interval <= 0) interval = 1;
    // Widened first so that x - origin cannot overflow an int.
    long long relative = (long long)x - origin;
    long long below = relative / interval;  // floor of relative / interval
    if (relative % interval != 0 && relative < 0) --below;
    // Strictly greater than x: with origin 0 and interval 8, x = 10 gives 16, x = 16 gives 24, and
    // x = -3 gives 0.
    return int(origin + (below + 1) * interval);
}

}  // namespace

int nextTabStop(int x, const TabStops& stops) {
    if (stops.count >= 2 && stops.positions) {
        for (int i = 0; i < stops.count; ++i) {
            // A negative position counts by its absolute value. The first listed stop beyond x
            // wins, so the list's order matters.
            int stop = stops.origin + std::abs(stops.positions[i]);
            if (stop > x) return stop;
        }
        return nextMultiple(x, stops.origin, stops.defaultInterval);
    }
    int interval = stops.defaultInterval;
    // A single stop of 0 keeps the default interval.
    if (stops.count == 1 && stops.positions && stops.positions[0] != 0)
        interval = std::abs(stops.positions[0]);
    return nextMultiple(x, stops.origin, interval);
}

}  // namespace qtplatform
