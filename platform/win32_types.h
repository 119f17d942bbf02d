// Basic Win32 types, handles and helper macros shared by every part of the layer.
#pragma once

#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef unsigned int UINT;
// Fixed at 32 bits, because long is 64 bits on systems such as 64-bit Linux.
typedef int32_t LONG;
typedef char CHAR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef void* HANDLE;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef intptr_t INT_PTR;
typedef DWORD COLORREF;
typedef WORD ATOM;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Handles are pointers to opaque records defined in platform/qt/.
#define QVT_DECLARE_HANDLE(name) \
    struct name##__;             \
    typedef struct name##__* name
// Each handle gets its own struct tag, so passing an HPEN where an HDC is expected fails to
// compile. HGDIOBJ, a void*, takes any of them but needs a cast to go back.
QVT_DECLARE_HANDLE(HWND);
QVT_DECLARE_HANDLE(HDC);
QVT_DECLARE_HANDLE(HPEN);
QVT_DECLARE_HANDLE(HBRUSH);
QVT_DECLARE_HANDLE(HFONT);
QVT_DECLARE_HANDLE(HMENU);
QVT_DECLARE_HANDLE(HICON);
QVT_DECLARE_HANDLE(HINSTANCE);
#undef QVT_DECLARE_HANDLE
typedef void* HGDIOBJ;  // any of HPEN, HBRUSH, HFONT, as on Win32
typedef HICON HCURSOR;

struct POINT {
    LONG x;
    LONG y;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
typedef POINT* LPPOINT;
typedef RECT* LPRECT;

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

#define LOWORD(l) ((WORD)(((uintptr_t)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((uintptr_t)(l)) >> 16) & 0xffff))
// Each half is cut to 16 bits, so a negative low part cannot spill into the high one: MAKELONG(-1,
// 2) is 0x0002FFFF.
#define MAKELONG(a, b) ((LONG)(((WORD)(((uintptr_t)(a)) & 0xffff)) | ((DWORD)((WORD)(((uintptr_t)(b)) & 0xffff))) << 16))
// The DWORD cast drops the sign before widening: with a high half of 0x8000 and a low half of 0, a
// 64-bit result is 0x80000000, not 0xFFFFFFFF80000000.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKEINTRESOURCEA(i) ((LPSTR)((uintptr_t)((WORD)(i))))
// Red is the lowest byte: RGB(0x12, 0x34, 0x56) is 0x00563412.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))
