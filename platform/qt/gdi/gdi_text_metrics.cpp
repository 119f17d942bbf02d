// GetTextMetricsA and GetTextExtentPoint32A from QFontMetrics of the selected font on the
// DC's device, in device pixels.
#include <algorithm>

#include "platform/qt/gdi/gdi_painter.h"
#include "platform/qt/gdi/gdi_recorder.h"
#include "platform/qt/gdi/gdi_text_layout.h"

using namespace qtplatform;

// Fills a local structure from the Qt metrics and copies it out at the end, so a failed call
// leaves the caller's structure untouched. Members not set here stay 0. A recorder DC answers from
// recorderMetricsOf and needs no device.
BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) {
    if (!dc || !metrics) return FALSE;
    if (dc->recorder) {
        dc->recorder->record(numericCall("GetTextMetricsA", {}));
        *metrics = recorderMetricsOf(dc->font);
        return TRUE;
    }
    if (!dc->device) return FALSE;
    const QFontMetrics fm = deviceFontMetrics(dc);
    const QFont& font = deviceFont(dc);
    const HFONT selected = dc->font;
    TEXTMETRICA tm{};
    tm.tmAscent = fm.ascent();
    tm.tmDescent = fm.descent();
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // The part of the cell height beyond the font's pixel size: height 19 with a 16 pixel font
    // gives 3. Clamped, as a font may be lower than its nominal size.
    tm.tmInternalLeading = std::max(0, int(tm.tmHeight) - font.pixelSize());
    tm.tmExternalLeading = std::max(0, fm.leading());
    tm.tmAveCharWidth = fm.averageCharWidth();
    tm.tmMaxCharWidth = fm.maxWidth();
    tm.tmWeight = font.weight();
    tm.tmDigitizedAspectX = deviceDpiX(dc);
    tm.tmDigitizedAspectY = deviceDpiY(dc);
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    // Style flags come from the LOGFONT the font was created with, not from the QFont.
    tm.tmItalic = selected->logfont.lfItalic ? 1 : 0;
    tm.tmUnderlined = selected->logfont.lfUnderline ? 1 : 0;
    tm.tmStruckOut = selected->logfont.lfStrikeOut ? 1 : 0;
    // Low bit set means variable pitch (Win32's own inverted sense); 0x06: an outline font.
    const bool fixed = font.fixedPitch();
    // The family in the high four bits is the requested one; the pitch bit follows the actual
    // font. A requested 0x31 becomes 0x36 for a fixed font and 0x37 for a variable one.
    tm.tmPitchAndFamily =
        BYTE((selected->logfont.lfPitchAndFamily & 0xF0) | (fixed ? 0 : 1) | 0x06);
    tm.tmCharSet = ANSI_CHARSET;
    *metrics = tm;
    return TRUE;
}

// Measures a single line without expanding tabs, through the same toQtText as the drawing. Empty
// text has width 0 but still the full font height.
BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size) {
    if (!dc || !size || length < 0 || (!text && length > 0)) return FALSE;
    if (dc->recorder) {
        recorder_dc::GdiCall call = numericCall("GetTextExtentPoint32A", {});
        call.string.assign(text ? text : "", size_t(length));
        call.text = "GetTextExtentPoint32A(" + quotedText(text, length) + ")";
        dc->recorder->record(std::move(call));
        const TEXTMETRICA tm = recorderMetricsOf(dc->font);
        // Bytes times the average width, the same rule TabbedTextOutA uses on a recorder: 3 bytes
        // at 8 pixels give 24.
        size->cx = length * tm.tmAveCharWidth;
        size->cy = tm.tmHeight;
        return TRUE;
    }
    if (!dc->device) return FALSE;
    const QFontMetrics fm = deviceFontMetrics(dc);
    size->cx = fm.horizontalAdvance(toQtText(text, length));
    size->cy = fm.height();
    return TRUE;
}
