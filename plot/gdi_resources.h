// The pen and font a drawing has selected into its device context. Replacing one deletes the
// one it replaces, unless that is a kept pen; leaving the scope selects the entry pen and font
// again and deletes the last ones and every kept pen, so every return of a drawing releases
// what it created.
#pragma once

#include <vector>

#include "platform/win32.h"

class GdiResources {
public:
    explicit GdiResources(HDC hdc) : hdc_(hdc) {}
    GdiResources(const GdiResources&) = delete;
    GdiResources& operator=(const GdiResources&) = delete;
    ~GdiResources();

    void selectPen(HPEN pen);
    // Selects a pen that stays alive to the end of the scope, to be selected again (the
    // pens of a palette). Selecting it again is fine; it is deleted once.
    void selectKeptPen(HPEN pen);
    void selectFont(HFONT font);

private:
    HDC hdc_;
    HGDIOBJ entryPen_ = nullptr;
    HGDIOBJ entryFont_ = nullptr;
    bool penSelected_ = false;  // entryPen_ holds the pen on entry
    HPEN pen_ = nullptr;        // the last pen of selectPen, deleted when replaced
    std::vector<HPEN> keptPens_;
    HFONT font_ = nullptr;
};

// The LOGFONT of the graph's fonts: bold, fixed-pitch family, the given character height
// (as a negative lfHeight), rotated to read upward when asked.
LOGFONTA plotFontRecord(int characterHeight, bool rotated);

// tmHeight and tmAveCharWidth of the font selected into hdc.
void readFontMetrics(HDC hdc, int& height, int& averageWidth);
