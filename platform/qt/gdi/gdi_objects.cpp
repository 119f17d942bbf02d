// Pens, brushes, the stock objects and DeleteObject; the registry that turns handles back
// into records.
#include "platform/qt/gdi/gdi_objects.h"

#include <unordered_map>

#include "platform/qt/gdi/gdi_fonts.h"
#include "platform/qt/gdi/gdi_recorder.h"

namespace qtplatform {
namespace {

// Creates pens and brushes, registers them by handle and decides when each record is freed. A
// handle is turned back into a record through the registry and then narrowed by kind, so an
// unknown or wrong handle becomes null. Lifetime depends on two fields: the selection count, which
// delays deletion while a DC still uses the object, and the stock name, which rules it out. Stock
// objects are built together on first need and share the same registry. This counter numbers all
// records in order of creation, stock ones included.
uint64_t nextSerial = 1;

// Handle value -> record. Every live object is here; SelectObject and DeleteObject refuse
// anything else, so a stale or foreign handle cannot reach freed memory.
std::unordered_map<const void*, GdiObject*>& registry() {
    static std::unordered_map<const void*, GdiObject*> objects;
    return objects;
}

// The map entry goes first because its key is read from the object. Callers must have made sure
// that no DC still has it selected.
void destroyObject(GdiObject* object) {
    registry().erase(object->handle);
    delete object;
}

// The name is more than a label: a non-null stockName makes DeleteObject leave the object alone
// and keeps it out of liveGdiObjectCount.
template <typename Handle>
Handle makeStock(Handle object, const char* name) {
    object->stockName = name;
    registerGdiObject(object, object);
    return object;
}

}  // namespace

GdiObject::GdiObject(GdiKind k) : kind(k), serial(nextSerial++) {}

QColor toQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// The handle is stored in the record as well, since destroyObject needs it to find the entry
// again.
void registerGdiObject(GdiObject* object, HGDIOBJ handle) {
    object->handle = handle;
    registry()[handle] = object;
}

// An object deleted while selected still counts here until its last deselection frees it.
size_t liveGdiObjectCount() {
    size_t count = 0;
    for (const auto& entry : registry()) count += entry.second->stockName == nullptr;
    return count;
}

// The handle is only compared as a key and not dereferenced, so any value may be passed in.
GdiObject* findGdiObject(HGDIOBJ handle) {
    if (!handle) return nullptr;
    auto it = registry().find(handle);
    return it == registry().end() ? nullptr : it->second;
}

// The kind is checked before the downcast, and null passes through, so these three can wrap
// findGdiObject directly.
HPEN asPen(GdiObject* object) {
    return object && object->kind == GdiKind::Pen ? static_cast<HPEN>(object) : nullptr;
}
HBRUSH asBrush(GdiObject* object) {
    return object && object->kind == GdiKind::Brush ? static_cast<HBRUSH>(object) : nullptr;
}
HFONT asFont(GdiObject* object) {
    return object && object->kind == GdiKind::Font ? static_cast<HFONT>(object) : nullptr;
}

void noteSelected(GdiObject* object) {
    if (object) ++object->selections;
}

// For a pen selected twice and then deleted, the count goes 2, 1, 0 and the second call frees it.
// The caller must not use the pointer afterwards.
void noteDeselected(GdiObject* object) {
    if (!object) return;
    if (object->selections > 0) --object->selections;
    if (object->selections == 0 && object->deletePending) destroyObject(object);
}

namespace {

struct StockObjects {
    HBRUSH whiteBrush = makeStock(new HBRUSH__(RGB(255, 255, 255), false), "WHITE_BRUSH");
    HBRUSH ltgrayBrush = makeStock(new HBRUSH__(RGB(192, 192, 192), false), "LTGRAY_BRUSH");
    HBRUSH grayBrush = makeStock(new HBRUSH__(RGB(128, 128, 128), false), "GRAY_BRUSH");
    HBRUSH dkgrayBrush = makeStock(new HBRUSH__(RGB(64, 64, 64), false), "DKGRAY_BRUSH");
    HBRUSH blackBrush = makeStock(new HBRUSH__(RGB(0, 0, 0), false), "BLACK_BRUSH");
    HBRUSH nullBrush = makeStock(new HBRUSH__(RGB(0, 0, 0), true), "NULL_BRUSH");
    HPEN whitePen = makeStock(new HPEN__(PS_SOLID, 1, RGB(255, 255, 255)), "WHITE_PEN");
    HPEN blackPen = makeStock(new HPEN__(PS_SOLID, 1, RGB(0, 0, 0)), "BLACK_PEN");
    HPEN nullPen = makeStock(new HPEN__(PS_NULL, 1, RGB(0, 0, 0)), "NULL_PEN");
    HFONT ansiFixedFont = makeStock(makeStockFont(StockFont::AnsiFixed), "ANSI_FIXED_FONT");
    HFONT ansiVarFont = makeStock(makeStockFont(StockFont::AnsiVariable), "ANSI_VAR_FONT");
    HFONT systemFont = makeStock(makeStockFont(StockFont::System), "SYSTEM_FONT");
    HFONT guiFont = makeStock(makeStockFont(StockFont::DefaultGui), "DEFAULT_GUI_FONT");
};

// Built on first use, when the application (and with it the font database) exists.
StockObjects& stock() {
    static StockObjects* objects = new StockObjects;  // never freed: stock objects live forever
    return *objects;
}

}  // namespace

HPEN stockBlackPen() {
    return stock().blackPen;
}
HBRUSH stockWhiteBrush() {
    return stock().whiteBrush;
}
HFONT stockSystemFont() {
    return stock().systemFont;
}

// A null, unknown or non-font handle falls back to the GUI stock font. The result is the record's
// base font, without the scaling of fontForDpi.
QFont qfontOf(HFONT font) {
    HFONT record = asFont(findGdiObject(font));
    return record ? record->font : stock().guiFont->font;
}

// False means there is nothing to fill with: a bad handle or a hollow brush. In that case *color
// is left untouched; color may be null when only the answer matters.
bool brushColor(HBRUSH brush, QColor* color) {
    HBRUSH record = asBrush(findGdiObject(brush));
    if (!record || record->hollow) return false;
    if (color) *color = toQColor(record->color);
    return true;
}

}  // namespace qtplatform

using namespace qtplatform;

// The initializers of invisible and onePixelSolid read the member style, already stripped of
// PS_SMOOTH, so style and smooth must stay declared ahead of their readers in the class. A solid
// pen of width 1 with PS_SMOOTH gets style PS_SOLID but not onePixelSolid, which keeps it off the
// pixel-exact line path.
HPEN__::HPEN__(int penStyle, int penWidth, COLORREF penColor)
    : GdiObject(GdiKind::Pen),
      style(penStyle & ~PS_SMOOTH),
      width(penWidth),
      color(penColor & 0xFFFFFF),
      invisible(style == PS_NULL),
      smooth((penStyle & PS_SMOOTH) != 0),
      onePixelSolid(style == PS_SOLID && penWidth <= 1 && !smooth) {
    qpen.setColor(toQColor(color));
    switch (style) {
        case PS_DASH: qpen.setStyle(Qt::DashLine); break;
        case PS_DOT: qpen.setStyle(Qt::DotLine); break;
        case PS_DASHDOT: qpen.setStyle(Qt::DashDotLine); break;
        case PS_DASHDOTDOT: qpen.setStyle(Qt::DashDotDotLine); break;
        case PS_NULL: qpen.setStyle(Qt::NoPen); break;
        default: qpen.setStyle(Qt::SolidLine); break;
    }
    // Zero and negative widths land here too. Only qpen is set to 1; the record's width keeps the
    // number it was given.
    if (width <= 1) {
        // One device pixel whatever the transformation; a flat cap leaves out the end point.
        qpen.setWidth(1);
        qpen.setCosmetic(true);
        qpen.setCapStyle(Qt::FlatCap);
    } else {
        // Win32's wide pens have round ends and joins.
        qpen.setWidth(width);
        qpen.setCapStyle(Qt::RoundCap);
        qpen.setJoinStyle(Qt::RoundJoin);
    }
}

HBRUSH__::HBRUSH__(COLORREF brushColor, bool isHollow)
    : GdiObject(GdiKind::Brush),
      color(brushColor & 0xFFFFFF),
      hollow(isHollow),
      qbrush(isHollow ? QBrush(Qt::NoBrush) : QBrush(toQColor(brushColor))) {}

// PS_SMOOTH is taken off for the range check, so that it judges the base style alone, and is put
// back afterwards. An unknown style becomes PS_SOLID, and the recorder sees this adjusted value
// rather than the caller's.
HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
    const int smooth = style & PS_SMOOTH;
    style &= ~PS_SMOOTH;
    if (style < PS_SOLID || style > PS_NULL) style = PS_SOLID;
    style |= smooth;
    HPEN pen = new HPEN__(style, width, color);
    registerGdiObject(pen, pen);
    if (recording())
        recordObjectCreated(pen, penCreationText(style, width, color),
                            {style, width, static_cast<int>(color)});
    return pen;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    HBRUSH brush = new HBRUSH__(color, false);
    registerGdiObject(brush, brush);
    if (recording())
        recordObjectCreated(brush, brushCreationText(color), {static_cast<int>(color)});
    return brush;
}

// An unknown index returns null but is still recorded.
HGDIOBJ WINAPI GetStockObject(int index) {
    StockObjects& s = stock();
    HGDIOBJ object = nullptr;
    switch (index) {
        case WHITE_BRUSH: object = s.whiteBrush; break;
        case LTGRAY_BRUSH: object = s.ltgrayBrush; break;
        case GRAY_BRUSH: object = s.grayBrush; break;
        case DKGRAY_BRUSH: object = s.dkgrayBrush; break;
        case BLACK_BRUSH: object = s.blackBrush; break;
        case NULL_BRUSH: object = s.nullBrush; break;
        case WHITE_PEN: object = s.whitePen; break;
        case BLACK_PEN: object = s.blackPen; break;
        case NULL_PEN: object = s.nullPen; break;
        case ANSI_FIXED_FONT: object = s.ansiFixedFont; break;
        case ANSI_VAR_FONT: object = s.ansiVarFont; break;
        case SYSTEM_FONT: object = s.systemFont; break;
        case DEFAULT_GUI_FONT: object = s.guiFont; break;
        default: break;
    }
    if (recording()) recordStockObjectCall(index);
    return object;
}

// Recording comes before any return, so failed deletions are logged too, and before destroyObject,
// while the record still exists. FALSE is returned only for a handle that is not in the registry.
BOOL WINAPI DeleteObject(HGDIOBJ handle) {
    GdiObject* object = findGdiObject(handle);
    if (recording()) recordObjectDeleted(handle, object);
    if (!object) return FALSE;
    if (object->stockName) return TRUE;  // stock objects are never freed
    if (object->selections > 0) {
        object->deletePending = true;  // freed when the last DC lets go of it
        return TRUE;
    }
    destroyObject(object);
    return TRUE;
}
