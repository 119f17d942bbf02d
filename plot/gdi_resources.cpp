#include "plot/gdi_resources.h"

GdiResources::~GdiResources() {
    if (penSelected_) SelectObject(hdc_, entryPen_);
    if (pen_ != nullptr) DeleteObject(pen_);
    for (HPEN pen : keptPens_) DeleteObject(pen);
    if (font_ != nullptr) {
        SelectObject(hdc_, entryFont_);
        DeleteObject(font_);
    }
}

void GdiResources::selectPen(HPEN pen) {
    HGDIOBJ previous = SelectObject(hdc_, pen);
    if (!penSelected_) entryPen_ = previous;
    penSelected_ = true;
    if (pen_ != nullptr) DeleteObject(pen_);
    pen_ = pen;
}

void GdiResources::selectKeptPen(HPEN pen) {
    HGDIOBJ previous = SelectObject(hdc_, pen);
    if (!penSelected_) entryPen_ = previous;
    penSelected_ = true;
    if (pen_ != nullptr) DeleteObject(pen_);
    pen_ = nullptr;
    for (HPEN kept : keptPens_)
        if (kept == pen) return;
    keptPens_.push_back(pen);
}

void GdiResources::selectFont(HFONT font) {
    HGDIOBJ previous = SelectObject(hdc_, font);
    if (font_ == nullptr) entryFont_ = previous;
    else DeleteObject(font_);
    font_ = font;
}

LOGFONTA plotFontRecord(int characterHeight, bool rotated) {
    LOGFONTA font{};
    font.lfHeight = -characterHeight;
    font.lfWeight = FW_BOLD;
    font.lfPitchAndFamily = FF_MODERN | DEFAULT_PITCH;
    if (rotated) {
        font.lfEscapement = 900;
        font.lfOrientation = 900;
    }
    return font;
}

void readFontMetrics(HDC hdc, int& height, int& averageWidth) {
    TEXTMETRICA metrics{};
    GetTextMetricsA(hdc, &metrics);
    height = metrics.tmHeight;
    averageWidth = metrics.tmAveCharWidth;
}
