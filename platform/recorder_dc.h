// The recorder DC: a device context that draws nothing and logs every GDI call made on it as
// one line of text. `qvtplot render --calls` prints this log, so a graph can be checked as
// text on any machine; the tests read the calls with their numbers.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"

namespace recorder_dc {

// A recorder DC draws nothing: each GDI call made on it, and each CreatePen, CreateSolidBrush,
// CreateFontIndirectA, GetStockObject and DeleteObject made while it exists, becomes one line:
//   CreatePen(PS_SOLID,1,RGB(0,0,255))     CreateSolidBrush(RGB(255,255,198))
//   CreatePen(PS_SOLID|PS_SMOOTH,2,RGB(0,114,178))
//   CreateFontIndirectA(h=-26,w=700,pf=0x30,esc=0)   (",ori=N" when lfOrientation differs
//                                                     from lfEscapement, ",face=\"X\"" if set)
//   GetStockObject(WHITE_BRUSH)            SelectObject(pen#1)            DeleteObject(font#2)
//   MoveToEx(60,60)  LineTo(100,60)        Polyline(3: (60,70) (61,70) (62,71))
//   Rectangle(l,t,r,b)  Ellipse(l,t,r,b)   TextOutA(10,20,"k2=0")
//   TabbedTextOutA(10,20,"a\tb",tabs=[60],origin=10)
//   GetTextMetricsA()  GetTextExtentPoint32A("abc")  GetDeviceCaps(HORZRES)
//   SetTextColor(RGB(0,0,0))  SetBkColor(RGB(255,255,255))  SetBkMode(TRANSPARENT)
// Objects made while a recorder exists are named by kind and a number counting from 1 in
// the order of creation (pen#1, font#2, brush#3); stock objects by their index name
// (BLACK_PEN, WHITE_BRUSH, SYSTEM_FONT); any other object "pen#?", "brush#?" or "font#?";
// a handle that is no live object "invalid". Texts are quoted with \\, \", \n, \r, \t and
// \xNN escapes. Calls with a handle the recorder cannot use are logged all the same and also
// listed in gdiProblems.
//
// Metrics answered (fixed pitch, no leading, so geometry can be checked by formula), with
// c = |lfHeight| of the selected font, or 16 for lfHeight 0 and the stock fonts:
//   tmHeight = c, tmAscent = c - c / 5, tmDescent = c / 5, tmInternalLeading = 0,
//   tmExternalLeading = 0, tmAveCharWidth = tmMaxCharWidth = max(1, c / 2);
//   GetTextExtentPoint32A = (length * tmAveCharWidth, tmHeight);
//   TabbedTextOutA expands tabs with these widths and returns MAKELONG(width, tmHeight).
// GetDeviceCaps answers the settings below (HORZSIZE/VERTSIZE in millimetres from them).

struct RecorderSettings {
    int width = 1280;  // HORZRES
    int height = 960;  // VERTRES
    int dpi = 96;      // LOGPIXELSX, LOGPIXELSY
};

struct GdiCall {
    std::string name;           // "LineTo"
    std::string text;           // the whole line, as above: "LineTo(100,60)"
    std::vector<int> numbers;   // integer arguments in order: LineTo x,y; Rectangle l,t,r,b;
                                // TextOutA x,y; TabbedTextOutA x,y,stops...,origin;
                                // Polyline count; CreatePen style,width,colour; SetBkMode mode;
                                // CreateFontIndirectA height,weight,pitch,escapement,orientation
    std::string string;         // the text of TextOutA, TabbedTextOutA, GetTextExtentPoint32A
    std::string object;         // the object named by SelectObject, DeleteObject, Create*, ...
    std::vector<POINT> points;  // every point of a Polyline
    // What the recorder DC had selected when the call was made.
    std::string pen, brush, font;  // names, as above
    COLORREF penColor = 0;
    int penWidth = 0;
    int penStyle = 0;  // with PS_SMOOTH or'ed in for a smooth pen
    COLORREF brushColor = 0;  // RGB(255,255,255) for WHITE_BRUSH
    int fontHeight = 0;       // lfHeight (0 for the stock fonts)
    int fontWeight = 0;
    int fontEscapement = 0;
    COLORREF textColor = 0;   // SetTextColor's, RGB(0,0,0) on a fresh DC
};

// A recorder DC; free it with deleteRecorderDC (DeleteDC of the window part works as well).
HDC createRecorderDC(const RecorderSettings& settings = {});
void deleteRecorderDC(HDC recorder);

const std::vector<GdiCall>& recordedGdiCalls(HDC recorder);
std::vector<std::string> recordedGdiLines(HDC recorder);  // the texts only
std::vector<GdiCall> recordedGdiCallsNamed(HDC recorder, const std::string& name);
void clearRecordedGdiCalls(HDC recorder);

// The name the log uses for an object.
std::string gdiObjectName(HDC recorder, HGDIOBJ object);
// What is selected into the recorder now ("BLACK_PEN" on a fresh one).
std::string selectedPenName(HDC recorder);
std::string selectedBrushName(HDC recorder);
std::string selectedFontName(HDC recorder);
// Objects created since the recorder was made that have not been deleted, by name.
std::vector<std::string> undeletedGdiObjects(HDC recorder);
// Misuse seen: a handle that is no live object, a wrong kind, an object deleted while
// selected into a DC, deleting a stock object. Empty when all was well.
std::vector<std::string> gdiProblems(HDC recorder);

// The metric rule above, for a font of the given lfHeight (0 for the stock fonts).
TEXTMETRICA recorderTextMetrics(int lfHeight);

}  // namespace recorder_dc
