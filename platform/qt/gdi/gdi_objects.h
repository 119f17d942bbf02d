// The records behind HPEN, HBRUSH and HFONT (internal to platform/qt/). Each one holds the Qt
// object it draws with, built once when the GDI object is made, so drawing calls only apply it.
#pragma once

#include <QBrush>
#include <QFont>
#include <QPen>
#include <cstddef>
#include <cstdint>

#include "platform/win32_gdi.h"

namespace qtplatform {

enum class GdiKind : unsigned char { Pen, Brush, Font };

struct GdiObject {
    GdiKind kind;
    const void* handle = nullptr;     // the handle value it was registered under
    uint64_t serial;                  // unique for the life of the process, never reused
    const char* stockName = nullptr;  // "BLACK_PEN", ... for stock objects, which live forever
    int selections = 0;               // how many DCs have it selected
    bool deletePending = false;       // DeleteObject ran while it was selected

    explicit GdiObject(GdiKind k);
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
};

}  // namespace qtplatform

struct HPEN__ : qtplatform::GdiObject {
    int style;  // PS_SOLID ... PS_NULL, without PS_SMOOTH
    int width;  // as given; 0 and 1 both draw one pixel wide
    COLORREF color;
    bool invisible;      // PS_NULL
    bool smooth;         // PS_SMOOTH: anti-aliased
    bool onePixelSolid;  // drawn pixel by pixel with the Win32 line rules on raster devices
    QPen qpen;
    HPEN__(int style, int width, COLORREF color);
};

struct HBRUSH__ : qtplatform::GdiObject {
    COLORREF color;
    bool hollow;  // NULL_BRUSH
    QBrush qbrush;
    HBRUSH__(COLORREF color, bool hollow);
};

struct HFONT__ : qtplatform::GdiObject {
    LOGFONTA logfont;
    // lfHeight 0 and the stock fonts have a size for a 96 dpi device that grows with the
    // device's resolution; other fonts are sized in device pixels on every device.
    bool scalesWithDpi;
    QFont font;          // pixel size for a 96 dpi device when scalesWithDpi
    int rotationTenths;  // lfEscapement, counter-clockwise
    QFont scaledFont;    // font at scaledDpi (scalesWithDpi only)
    int scaledDpi = 0;
    explicit HFONT__(const LOGFONTA& logfont);
    // The font to draw and measure with on a device of the given resolution.
    const QFont& fontForDpi(int dpi);
};

namespace qtplatform {

// COLORREF to QColor.
QColor toQColor(COLORREF color);

// The live object behind a handle, or nullptr for a null, unknown or freed handle.
GdiObject* findGdiObject(HGDIOBJ handle);
HPEN asPen(GdiObject* object);      // nullptr unless a pen
HBRUSH asBrush(GdiObject* object);  // nullptr unless a brush
HFONT asFont(GdiObject* object);    // nullptr unless a font

// Pens, brushes and fonts made and not yet freed (the stock objects not counted).
size_t liveGdiObjectCount();

// Registers a new object (CreatePen, ...) so its handle can be looked up.
void registerGdiObject(GdiObject* object, HGDIOBJ handle);

// Selection bookkeeping: an object deleted while selected is freed at its last deselection.
void noteSelected(GdiObject* object);
void noteDeselected(GdiObject* object);

// The stock objects as typed handles, for a fresh DC's defaults.
HPEN stockBlackPen();
HBRUSH stockWhiteBrush();
HFONT stockSystemFont();

// The QFont of a font handle (WM_SETFONT on controls), the default GUI font for nullptr.
QFont qfontOf(HFONT font);
// The colour of a solid brush (a window class background); false for a hollow or bad brush.
bool brushColor(HBRUSH brush, QColor* color);

}  // namespace qtplatform
