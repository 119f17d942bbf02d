// TextOutA, TabbedTextOutA and the text colours. The point given is the text's top-left
// corner; a rotated font turns the text counter-clockwise about that point. In OPAQUE mode
// the text's cell is filled with the background colour first.
#include <QPainter>
#include <vector>

#include "platform/qt/gdi/gdi_painter.h"
#include "platform/qt/gdi/gdi_recorder.h"
#include "platform/qt/gdi/gdi_text_layout.h"

using namespace qtplatform;

namespace {

// One run of text between tabs, at an x offset from the start.
struct Run {
    // Distance from the text's start rather than a device x, so the same runs serve a rotated
    // font, where drawing starts at (0, 0).
    int offset;
    int begin;
    int length;
};

// Lays out text with tabs; returns the total width. widthOf measures [begin, begin+length).
template <typename Measure>
int layoutTabbed(const char* text, int length, int x, const TabStops& stops, Measure widthOf,
                 std::vector<Run>* runs) {
    // The cursor is an absolute x because tab stops are measured from their own origin, not from
    // the text's start. Example: "ab\tc" at x = 10, 8 pixels a character, stops every 64 from 0:
    // the cursor goes 10, 26, 64, 72, giving runs {0, 0, 2} and {54, 3, 1} and a width of 62.
    int cursor = x;
    int begin = 0;
    // The extra pass at i == length closes the last run without reading text[length], so null text
    // of length 0 is never touched.
    for (int i = 0; i <= length; ++i) {
        if (i < length && text[i] != '\t') continue;
        // Neighbouring tabs, or a tab at either end, make no empty run but still move the cursor.
        if (i > begin) {
            if (runs) runs->push_back(Run{cursor - x, begin, i - begin});
            cursor += widthOf(begin, i - begin);
        }
        if (i < length) cursor = nextTabStop(cursor, stops);
        begin = i + 1;
    }
    return cursor - x;
}

// Draws runs of text in the DC's state, the cell [0, width) x [0, height) relative to (x, y).
// Runs are byte ranges of the 8-bit text, each decoded on its own.
void drawRuns(HDC dc, int x, int y, const char* text, const std::vector<Run>& runs, int width) {
    QPainter* painter = textPainter(dc);
    const QFontMetrics metrics = painter->fontMetrics();
    const int rotation = dc->font->rotationTenths;
    QPoint origin(x, y);
    if (rotation != 0) {
        // The pivot becomes the coordinate origin, so the background cell turns together with the
        // text. The save is paired with the restore at the end; without it the rotation would stay
        // on the DC's painter.
        painter->save();
        painter->translate(x, y);
        painter->rotate(-rotation / 10.0);  // Qt turns clockwise on a y-down device
        origin = QPoint(0, 0);
    }
    // Filled before any run is drawn, or it would cover the text. The width includes the tab gaps,
    // so these get the background colour too.
    if (dc->backgroundMode == OPAQUE && width > 0)
        painter->fillRect(QRect(origin.x(), origin.y(), width, metrics.height()),
                          toQColor(dc->backgroundColor));
    // Qt places text by its baseline, while y names the top of the cell, hence the added ascent.
    const int baseline = origin.y() + metrics.ascent();
    for (const Run& run : runs)
        painter->drawText(QPoint(origin.x() + run.offset, baseline),
                          toQtText(text + run.begin, run.length));
    if (rotation != 0) painter->restore();
}

}  // namespace

// Draws the whole text as one run. Tabs are not expanded here: toQtText turns each into a blank.
// Null text is accepted only with length 0.
BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
    if (!dc || length < 0 || (!text && length > 0)) return FALSE;
    if (dc->recorder) {
        recorder_dc::GdiCall call = numericCall("TextOutA", {x, y});
        // Copied by length, so zero bytes inside the text are kept.
        call.string.assign(text ? text : "", size_t(length));
        call.text = "TextOutA(" + std::to_string(x) + "," + std::to_string(y) + "," +
                    quotedText(text, length) + ")";
        dc->recorder->record(std::move(call));
        return TRUE;
    }
    if (!dc->paint) return FALSE;
    if (length == 0) return TRUE;
    const int width = deviceFontMetrics(dc).horizontalAdvance(toQtText(text, length));
    drawRuns(dc, x, y, text, {Run{0, 0, length}}, width);
    return TRUE;
}

// Measures and places the runs in one layoutTabbed pass, then draws them; the returned width is
// therefore the one used for the background cell.
LONG WINAPI TabbedTextOutA(HDC dc, int x, int y, LPCSTR text, int length, int tabCount,
                           const int* tabStops, int tabOrigin) {
    if (!dc || length < 0 || (!text && length > 0)) return 0;
    // Without a usable list the count becomes 0, which selects the default interval in nextTabStop
    // and keeps the recorder's loop below off a null pointer.
    if (tabCount < 0 || !tabStops) tabCount = 0;
    if (dc->recorder) {
        const TEXTMETRICA tm = recorderMetricsOf(dc->font);
        const TabStops stops{tabCount, tabStops, tabOrigin, 8 * int(tm.tmAveCharWidth)};
        // A recorder has no device to measure on, so each byte counts as one average character
        // width. No runs are collected because nothing is drawn.
        const int width = layoutTabbed(
            text, length, x, stops, [&](int, int n) { return n * int(tm.tmAveCharWidth); },
            nullptr);
        recorder_dc::GdiCall call = numericCall("TabbedTextOutA", {x, y});
        call.string.assign(text ? text : "", size_t(length));
        call.text = "TabbedTextOutA(" + std::to_string(x) + "," + std::to_string(y) + "," +
                    quotedText(text, length) + ",tabs=[";
        for (int i = 0; i < tabCount; ++i) {
            if (i) call.text += ",";
            call.text += std::to_string(tabStops[i]);
            call.numbers.push_back(tabStops[i]);
        }
        call.text += "],origin=" + std::to_string(tabOrigin) + ")";
        call.numbers.push_back(tabOrigin);
        dc->recorder->record(std::move(call));
        // Width in the low word, height in the high word, 16 bits each: width 62 and height 16
        // give 0x0010003E.
        return MAKELONG(width, tm.tmHeight);
    }
    if (!dc->paint) return 0;
    const QFontMetrics metrics = deviceFontMetrics(dc);
    const TabStops stops{tabCount, tabStops, tabOrigin, 8 * metrics.averageCharWidth()};
    std::vector<Run> runs;
    const int width = layoutTabbed(
        text, length, x, stops,
        [&](int begin, int n) { return metrics.horizontalAdvance(toQtText(text + begin, n)); }, &runs);
    drawRuns(dc, x, y, text, runs, width);
    return MAKELONG(width, metrics.height());
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
    if (!dc) return CLR_INVALID;
    COLORREF previous = dc->textColor;
    // Only the three colour bytes are stored; the recorder is given the value as passed. The state
    // changes on a recorder DC as well, so the next call returns the right previous colour.
    dc->textColor = color & 0xFFFFFF;
    if (dc->recorder) {
        recorder_dc::GdiCall call = numericCall("SetTextColor", {int(color)});
        call.text = "SetTextColor(" + colorText(color) + ")";
        dc->recorder->record(std::move(call));
    }
    return previous;
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
    if (!dc) return CLR_INVALID;
    COLORREF previous = dc->backgroundColor;
    // Used by drawRuns only in OPAQUE mode; masked like the text colour.
    dc->backgroundColor = color & 0xFFFFFF;
    if (dc->recorder) {
        recorder_dc::GdiCall call = numericCall("SetBkColor", {int(color)});
        call.text = "SetBkColor(" + colorText(color) + ")";
        dc->recorder->record(std::move(call));
    }
    return previous;
}

// An unknown mode is still recorded, by its number, but leaves the DC unchanged and returns 0,
// which is neither of the two valid modes.
int WINAPI SetBkMode(HDC dc, int mode) {
    if (!dc) return 0;
    if (dc->recorder) {
        recorder_dc::GdiCall call = numericCall("SetBkMode", {mode});
        const std::string modeName = mode == OPAQUE        ? std::string("OPAQUE")
                                     : mode == TRANSPARENT ? std::string("TRANSPARENT")
                                                           : std::to_string(mode);
        call.text = "SetBkMode(" + modeName + ")";
        dc->recorder->record(std::move(call));
    }
    if (mode != OPAQUE && mode != TRANSPARENT) return 0;
    int previous = dc->backgroundMode;
    dc->backgroundMode = mode;
    return previous;
}
