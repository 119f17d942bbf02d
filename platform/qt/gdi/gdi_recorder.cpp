// The recording DC of the test hooks: naming of objects, the log and its text format.
#include "platform/qt/gdi/gdi_recorder.h"

#include <algorithm>
#include <cstdio>

#include "platform/qt/gdi/device_context.h"
#include "platform/qt/gdi/gdi_fonts.h"

namespace qtplatform {
namespace {

// Holds plain pointers and owns nothing: the constructor adds a recorder and the destructor takes
// it out, so loops over the list meet only living ones.
std::vector<GdiRecorder*>& liveRecorders() {
    static std::vector<GdiRecorder*> recorders;
    return recorders;
}

const char* kindName(GdiKind kind) {
    switch (kind) {
        case GdiKind::Pen: return "pen";
        case GdiKind::Brush: return "brush";
        case GdiKind::Font: return "font";
    }
    return "object";
}

// Returns nullptr for an index not listed here, which recordStockObjectCall reports as a problem.
const char* stockIndexName(int index) {
    switch (index) {
        case WHITE_BRUSH: return "WHITE_BRUSH";
        case LTGRAY_BRUSH: return "LTGRAY_BRUSH";
        case GRAY_BRUSH: return "GRAY_BRUSH";
        case DKGRAY_BRUSH: return "DKGRAY_BRUSH";
        case BLACK_BRUSH: return "BLACK_BRUSH";
        case NULL_BRUSH: return "NULL_BRUSH";
        case WHITE_PEN: return "WHITE_PEN";
        case BLACK_PEN: return "BLACK_PEN";
        case NULL_PEN: return "NULL_PEN";
        case ANSI_FIXED_FONT: return "ANSI_FIXED_FONT";
        case ANSI_VAR_FONT: return "ANSI_VAR_FONT";
        case SYSTEM_FONT: return "SYSTEM_FONT";
        case DEFAULT_GUI_FONT: return "DEFAULT_GUI_FONT";
        default: return nullptr;
    }
}

}  // namespace

GdiRecorder::GdiRecorder(HDC dc, const recorder_dc::RecorderSettings& settings)
    : dc_(dc), settings_(settings) {
    liveRecorders().push_back(this);
}

// Names and attributes are copied now because the selected objects may be changed or freed before
// the log is read. The DC's pen, brush and font must be non-null, as they are dereferenced here.
void GdiRecorder::record(recorder_dc::GdiCall call) {
    call.pen = nameOfHandle(dc_->pen);
    call.brush = nameOfHandle(dc_->brush);
    call.font = nameOfHandle(dc_->font);
    call.penColor = dc_->pen->color;
    call.penWidth = dc_->pen->width;
    // The pen keeps PS_SMOOTH apart from its style, so the two are joined again to give the style
    // as passed to CreatePen.
    call.penStyle = dc_->pen->style | (dc_->pen->smooth ? PS_SMOOTH : 0);
    call.brushColor = dc_->brush->color;
    // Stock fonts report height 0, the same value recorderMetricsOf uses for them.
    call.fontHeight = dc_->font->stockName ? 0 : dc_->font->logfont.lfHeight;
    call.fontWeight = dc_->font->logfont.lfWeight;
    call.fontEscapement = dc_->font->logfont.lfEscapement;
    call.textColor = dc_->textColor;
    calls_.push_back(std::move(call));
}

GdiRecorder::~GdiRecorder() {
    auto& all = liveRecorders();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// Names are keyed by serial because an address or handle value can come back for a later object.
// One counter serves all kinds, so a pen, a brush and a font made in turn are pen#1, brush#2 and
// font#3.
void GdiRecorder::noteCreated(const GdiObject* object) {
    names_[object->serial] =
        std::string(kindName(object->kind)) + "#" + std::to_string(nextNumber_++);
    alive_.push_back(object->serial);
}

// The name stays in names_, so an object deleted while still selected can still be named. A serial
// this recorder never saw created is simply not found.
void GdiRecorder::noteDeleted(const GdiObject* object) {
    alive_.erase(std::remove(alive_.begin(), alive_.end(), object->serial), alive_.end());
}

// An object made before this recorder existed has no number and shows as, for example, pen#?.
std::string GdiRecorder::nameOf(const GdiObject* object) const {
    if (!object) return "invalid";
    if (object->stockName) return object->stockName;
    auto it = names_.find(object->serial);
    return it == names_.end() ? std::string(kindName(object->kind)) + "#?" : it->second;
}

// A null handle gives NULL, while an unknown or freed one gives invalid, so the log tells the two
// apart.
std::string GdiRecorder::nameOfHandle(HGDIOBJ handle) const {
    if (!handle) return "NULL";
    return nameOf(findGdiObject(handle));
}

// The lookup with at() cannot fail: noteCreated fills both containers and names are never erased.
// The result is in creation order.
std::vector<std::string> GdiRecorder::undeleted() const {
    std::vector<std::string> names;
    for (uint64_t serial : alive_) names.push_back(names_.at(serial));
    return names;
}

bool recording() {
    return !liveRecorders().empty();
}

void recordObjectCreated(const GdiObject* object, std::string text,
                         std::initializer_list<int> numbers) {
    // Takes the function name from the log text: "CreatePen(PS_SOLID,1,RGB(0,0,0))" gives
    // CreatePen. Text without a parenthesis is used whole.
    std::string name = text.substr(0, text.find('('));
    for (GdiRecorder* recorder : liveRecorders()) {
        // Must come before nameOf below, which would otherwise find no number. The call is built
        // anew for each recorder because each numbers objects by itself.
        recorder->noteCreated(object);
        recorder_dc::GdiCall call;
        call.name = name;
        call.text = text;
        call.numbers = numbers;
        call.object = recorder->nameOf(object);
        recorder->record(std::move(call));
    }
}

void recordStockObjectCall(int index) {
    const char* name = stockIndexName(index);
    std::string argument = name ? name : std::to_string(index);
    for (GdiRecorder* recorder : liveRecorders()) {
        recorder_dc::GdiCall call;
        call.name = "GetStockObject";
        call.text = "GetStockObject(" + argument + ")";
        call.numbers = {index};
        call.object = name ? name : "invalid";
        // Reads call.text, so it has to run before the call is moved into the log.
        if (!name) recorder->problem(call.text + ": no such stock object");
        recorder->record(std::move(call));
    }
}

// Has to run before the object is freed, while the handle can still be looked up for its name. The
// call is logged in every case, also when it is noted as a problem.
void recordObjectDeleted(HGDIOBJ handle, const GdiObject* object) {
    for (GdiRecorder* recorder : liveRecorders()) {
        recorder_dc::GdiCall call;
        call.name = "DeleteObject";
        call.object = recorder->nameOfHandle(handle);
        call.text = "DeleteObject(" + call.object + ")";
        if (!object) {
            recorder->problem(call.text + ": not a live object");
        } else if (object->stockName) {
            recorder->problem(call.text + ": a stock object");
        } else {
            // Deleting a selected object is reported, yet it still counts as deleted, so
            // undeleted() does not list it as well.
            if (object->selections > 0) recorder->problem(call.text + ": still selected");
            recorder->noteDeleted(object);
        }
        recorder->record(std::move(call));
    }
}

std::string colorText(COLORREF color) {
    char text[32];
    std::snprintf(text, sizeof text, "RGB(%d,%d,%d)", GetRValue(color), GetGValue(color),
                  GetBValue(color));
    return text;
}

// Reads exactly length bytes and needs no terminating zero. Null text or a length of zero or less
// gives an empty pair of quotes.
std::string quotedText(const char* text, int length) {
    std::string out = "\"";
    for (int i = 0; text && i < length; ++i) {
        // Unsigned, so that byte 0xE9 compares as above 0x7F and prints as \xE9 instead of as a
        // sign-extended negative number.
        unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c >= 0x7F) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02X", c);
                    out += hex;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string penCreationText(int style, int width, COLORREF color) {
    // Indexed by the style value, so the order must follow the PS_ constants from PS_SOLID at 0 to
    // PS_NULL at 5.
    static const char* const styles[] = {"PS_SOLID",   "PS_DASH",       "PS_DOT",
                                         "PS_DASHDOT", "PS_DASHDOTDOT", "PS_NULL"};
    const int base = style & ~PS_SMOOTH;
    // A style outside the table is written as its number, so a bad argument remains visible in the
    // log.
    std::string styleName = base >= 0 && base <= PS_NULL ? styles[base] : std::to_string(base);
    if (style & PS_SMOOTH) styleName += "|PS_SMOOTH";
    return "CreatePen(" + styleName + "," + std::to_string(width) + "," + colorText(color) + ")";
}

std::string brushCreationText(COLORREF color) {
    return "CreateSolidBrush(" + colorText(color) + ")";
}

TEXTMETRICA recorderMetricsOf(HFONT font) {
    return recorder_dc::recorderTextMetrics(font->stockName ? 0 : font->logfont.lfHeight);
}

recorder_dc::GdiCall numericCall(const char* name, std::initializer_list<int> numbers) {
    recorder_dc::GdiCall call;
    call.name = name;
    call.numbers = numbers;
    call.text = name;
    call.text += '(';
    bool first = true;
    for (int n : numbers) {
        if (!first) call.text += ',';
        call.text += std::to_string(n);
        first = false;
    }
    call.text += ')';
    return call;
}

// Accepts null points, since Polygon records before it checks its arguments: a count of 3 then
// gives "Polygon(3:)". Two points give, for example, "Polygon(2: (0,0) (5,0))".
recorder_dc::GdiCall pointListCall(const char* name, const POINT* points, int count) {
    recorder_dc::GdiCall call;
    call.name = name;
    call.text = std::string(name) + "(" + std::to_string(count) + ":";
    for (int i = 0; points && i < count; ++i) {
        call.text += " (" + std::to_string(points[i].x) + "," + std::to_string(points[i].y) + ")";
        call.points.push_back(points[i]);
    }
    call.text += ")";
    call.numbers = {count};
    return call;
}

}  // namespace qtplatform

using namespace qtplatform;

namespace recorder_dc {
namespace {

// Gives nullptr for a null DC and for one that draws, which lets the queries below answer with an
// empty or invalid result.
GdiRecorder* recorderOf(HDC dc) {
    return dc ? dc->recorder : nullptr;
}

}  // namespace

HDC createRecorderDC(const RecorderSettings& settings) {
    HDC dc = new HDC__;
    // This pointer is what makes the GDI calls record instead of draw.
    dc->recorder = new GdiRecorder(dc, settings);
    return dc;
}

// A null DC or one without a recorder is ignored, so a drawing DC cannot be released through here.
void deleteRecorderDC(HDC recorder) {
    if (recorder && recorder->recorder) releaseDeviceContext(recorder);
}

const std::vector<GdiCall>& recordedGdiCalls(HDC recorder) {
    // Static, because the function returns a reference and needs something lasting to refer to
    // when there is no recorder. Otherwise the reference is to the live log, which grows and is
    // cleared under the caller.
    static const std::vector<GdiCall> none;
    GdiRecorder* r = recorderOf(recorder);
    return r ? r->calls() : none;
}

std::vector<std::string> recordedGdiLines(HDC recorder) {
    std::vector<std::string> lines;
    for (const GdiCall& call : recordedGdiCalls(recorder)) lines.push_back(call.text);
    return lines;
}

std::vector<GdiCall> recordedGdiCallsNamed(HDC recorder, const std::string& name) {
    std::vector<GdiCall> calls;
    for (const GdiCall& call : recordedGdiCalls(recorder))
        if (call.name == name) calls.push_back(call);
    return calls;
}

// Empties only the call log: problems, object names, the numbering and the list of undeleted
// objects carry on.
void clearRecordedGdiCalls(HDC recorder) {
    if (GdiRecorder* r = recorderOf(recorder)) r->clear();
}

std::string gdiObjectName(HDC recorder, HGDIOBJ object) {
    GdiRecorder* r = recorderOf(recorder);
    return r ? r->nameOfHandle(object) : std::string("invalid");
}

std::string selectedPenName(HDC recorder) {
    return gdiObjectName(recorder, recorder ? recorder->pen : nullptr);
}
std::string selectedBrushName(HDC recorder) {
    return gdiObjectName(recorder, recorder ? recorder->brush : nullptr);
}
std::string selectedFontName(HDC recorder) {
    return gdiObjectName(recorder, recorder ? recorder->font : nullptr);
}

std::vector<std::string> undeletedGdiObjects(HDC recorder) {
    GdiRecorder* r = recorderOf(recorder);
    return r ? r->undeleted() : std::vector<std::string>{};
}

std::vector<std::string> gdiProblems(HDC recorder) {
    GdiRecorder* r = recorderOf(recorder);
    return r ? r->problems() : std::vector<std::string>{};
}

TEXTMETRICA recorderTextMetrics(int lfHeight) {
    // The sign is dropped and 0 stands for 16, so -13 and 13 give the same metrics.
    int c = lfHeight == 0 ? 16 : (lfHeight < 0 ? -lfHeight : lfHeight);
    TEXTMETRICA tm{};
    tm.tmHeight = c;
    // Subtracting the rounded-down descent keeps ascent plus descent equal to the height: 16 gives
    // 13 and 3, 13 gives 11 and 2.
    tm.tmAscent = c - c / 5;
    tm.tmDescent = c / 5;
    // Height 1 would halve to 0, so the width is held at 1 or more.
    tm.tmAveCharWidth = std::max(1, c / 2);
    tm.tmMaxCharWidth = tm.tmAveCharWidth;
    tm.tmWeight = FW_NORMAL;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    tm.tmPitchAndFamily = FF_MODERN;
    return tm;
}

}  // namespace recorder_dc
