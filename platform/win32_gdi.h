// Graphics part of the layer: device contexts, pens, brushes, fonts, lines and text.
// Coordinates are device pixels (the MM_TEXT mapping mode, y growing downward).
#pragma once

#include "platform/win32_types.h"

// Pen styles.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
// Our own addition, or'ed into a style: lines and shape outlines of the pen are drawn with
// smoothed (anti-aliased) edges, on raster devices centred on the pixels the pen's sharp
// lines would fill. The recorder writes it as PS_SOLID|PS_SMOOTH.
#define PS_SMOOTH 0x00100000

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Device capabilities.
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// Font weights, pitches, families, character sets and precisions.
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0

#define CLR_INVALID 0xFFFFFFFF
#define LF_FACESIZE 32

struct LOGFONTA {
    LONG lfHeight;  // < 0: character height in pixels; > 0: cell height; 0: a default size
    LONG lfWidth;   // average character width; 0 lets the height decide (the only value honoured)
    LONG lfEscapement;   // text direction in tenths of a degree, counter-clockwise
    LONG lfOrientation;  // glyph angle; drawn the same as the escapement
    LONG lfWeight;       // 0 default, 400 normal, 700 bold
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;  // FF_MODERN or FIXED_PITCH picks a fixed-pitch family
    CHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTA* LPLOGFONTA;

struct TEXTMETRICA {
    LONG tmHeight;  // ascent + descent
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;  // tmHeight minus the character (em) height
    LONG tmExternalLeading;  // extra space the font suggests between lines
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
typedef TEXTMETRICA* LPTEXTMETRICA;

// Objects. Pens, brushes and fonts exist apart from any device context until DeleteObject;
// stock objects are never deleted.
HPEN WINAPI CreatePen(int style, int width, COLORREF color);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
HFONT WINAPI CreateFontIndirectA(const LOGFONTA* logfont);
HGDIOBJ WINAPI GetStockObject(int index);
// Selects a pen, brush or font into the DC and returns the one of the same kind that was
// selected before (nullptr for an invalid handle). A fresh DC holds BLACK_PEN, WHITE_BRUSH
// and SYSTEM_FONT.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
// An object still selected into a DC is freed when it is no longer selected anywhere.
BOOL WINAPI DeleteObject(HGDIOBJ object);

// Lines: the end point is not drawn; LineTo moves the current position to it.
BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL WINAPI LineTo(HDC dc, int x, int y);
BOOL WINAPI Polyline(HDC dc, const POINT* points, int count);
// Our own: Polyline with its points in sixteenths of a device unit, for curves that lie
// between the pixels. Vector devices (SVG, PDF, printers) and PS_SMOOTH pens on raster devices
// draw the points at that precision; other pens on raster devices draw them rounded down to
// the pixel.
#define FINE_UNITS_PER_PIXEL 16
BOOL WINAPI PolylineFine(HDC dc, const POINT* points, int count);

// Shapes in the box (left, top)-(right, bottom), right and bottom exclusive: outlined with
// the selected pen, filled with the selected brush.
BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom);
// A closed shape through the points, the last joined to the first: filled with the selected
// brush (alternate filling) and outlined with the selected pen.
BOOL WINAPI Polygon(HDC dc, const POINT* points, int count);

// Text: (x, y) is the text's top-left corner (before any rotation of the font).
BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length);
// Tabs expand to the given stops, measured from tabOrigin: none given means every 8 average
// character widths, one means every that many pixels. Returns MAKELONG(width, height).
LONG WINAPI TabbedTextOutA(HDC dc, int x, int y, LPCSTR text, int length, int tabCount,
                           const int* tabStops, int tabOrigin);
COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
int WINAPI SetBkMode(HDC dc, int mode);
BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics);
BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size);

int WINAPI GetDeviceCaps(HDC dc, int index);
