// What an HDC is on Qt (internal to platform/qt/): a record holding the QPainter and the GDI
// state that Win32 keeps in a device context. The window part of the layer makes device
// contexts with the functions below (BeginPaint/GetDC on a window's backing image, printing
// on a QPrinter); the GDI calls in platform/qt/gdi_*.cpp draw through them.
#pragma once

#include <QPainter>
#include <QPoint>
#include <QSize>
#include <vector>

#include "platform/win32_types.h"

class QPaintDevice;

namespace qtplatform {
class GdiRecorder;  // the test-only recording device context (platform/testing_gdi.h)
}

struct HDC__ {
    QPaintDevice* device = nullptr;  // not owned; nullptr for a recorder
    QPainter painter;                // active between beginPainting and endPainting
    bool pageEnded = false;          // printing: EndPage ran, the next StartPage opens a new sheet

    // Selected objects; a fresh DC has a black 1-unit pen, a white brush and the system font.
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;

    QPoint position;  // MoveToEx/LineTo current position
    COLORREF textColor = 0x000000;
    COLORREF backgroundColor = 0xFFFFFF;
    int backgroundMode = 2;  // OPAQUE

    qtplatform::GdiRecorder* recorder = nullptr;  // set for the test recorder only
    void* owner = nullptr;  // free for the code that made the DC (e.g. the window it belongs to)

    std::vector<QPoint> pointBuffer;  // reused by Polyline so no call allocates per point
};

namespace qtplatform {

// A DC that paints on device at once (a window's backing QImage, a QImage, a printer that is
// already set up). The device is not owned and must outlive the DC. nullptr if painting
// cannot begin.
HDC createDeviceContext(QPaintDevice* device);

// A DC on device whose painting begins later with beginPainting: for a printer, PrintDlgA
// makes it and StartDocA begins it. GetDeviceCaps works on it before painting begins.
HDC createDeferredDeviceContext(QPaintDevice* device);

// Begins the painter on the DC's device (no-op when already painting); false on failure.
// Selected objects, colours and the current position are kept.
bool beginPainting(HDC dc);
bool isPainting(HDC dc);

// Printing pages: the first page is open when painting begins; startPage after an endPage
// moves to a new sheet (QPagedPaintDevice::newPage). Both return false on failure.
bool startPage(HDC dc);
bool endPage(HDC dc);

// Ends the painter (StartDocA's EndDoc, EndPaint); the DC stays valid for its size queries.
void endPainting(HDC dc);

// Ends painting if needed and frees the DC (ReleaseDC, EndPaint, DeleteDC). The device and
// the objects selected into the DC stay; nullptr is ignored.
void releaseDeviceContext(HDC dc);

// The drawable size in device pixels (GetDeviceCaps HORZRES/VERTRES) and the device's
// resolution in dots per inch (LOGPIXELSX/LOGPIXELSY).
QSize deviceSize(HDC dc);
int deviceDpiX(HDC dc);
int deviceDpiY(HDC dc);

}  // namespace qtplatform
