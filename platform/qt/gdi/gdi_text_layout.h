// Shared pieces of the text calls (internal to platform/qt/): the Qt string of an ANSI
// text, the metrics of a DC's font on its device, and tab stops.
#pragma once

#include <QFontMetrics>
#include <QString>

#include "platform/qt/gdi/device_context.h"

namespace qtplatform {

// 8-bit text (UTF-8, other bytes as Windows-1252); control characters (a line feed in a text
// line) show as blanks, in drawing and measuring alike.
QString toQtText(const char* text, int length);

// The metrics of the DC's selected font as it draws on the DC's device (not for recorders).
QFontMetrics deviceFontMetrics(HDC dc);

// Tab stops of TabbedTextOutA, measured from origin: the listed positions when there are two
// or more (past the last one, multiples of defaultInterval), else multiples of one interval.
struct TabStops {
    int count;
    const int* positions;
    int origin;
    int defaultInterval;  // 8 average character widths
};

// The x where text continues after a tab met at x.
int nextTabStop(int x, const TabStops& stops);

}  // namespace qtplatform
