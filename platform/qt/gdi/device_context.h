// What an HDC is on Qt (internal to platform/qt/): a record holding the GDI state that Win32
// keeps in a device context, and the QPainter it draws with. The window part of the layer
// makes device contexts with the functions below (BeginPaint/GetDC on a window's backing
// image, printing on a QPrinter); the GDI calls in platform/qt/gdi_*.cpp draw through them.
#pragma once

#include <QLine>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win32_types.h"

class QImage;
class QPainter;
class QPaintDevice;

namespace qtplatform {
class GdiRecorder;     // the recording device context (platform/recorder_dc.h)
struct SharedPainter;  // one QPainter per paint device, shared by every DC painting on it
// What a DC owns beyond its image (an export DC's device and output), freed with the DC.
struct OwnedDevice {
    virtual ~OwnedDevice() = default;
};
}  // namespace qtplatform

// Fields are for platform/qt/gdi_*.cpp; other code uses the functions below (and `owner`).
struct HDC__ {
    QPaintDevice* device = nullptr;              // not owned; nullptr for a recorder
    qtplatform::SharedPainter* paint = nullptr;  // set while painting
    bool pageEnded = false;  // printing: EndPage ran, the next StartPage opens a new sheet

    // Selected objects; a fresh DC has BLACK_PEN, WHITE_BRUSH and SYSTEM_FONT.
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;

    QPoint position;  // MoveToEx/LineTo current position
    COLORREF textColor = 0x000000;
    COLORREF backgroundColor = 0xFFFFFF;
    int backgroundMode = 2;  // OPAQUE

    qtplatform::GdiRecorder* recorder = nullptr;  // set for the test recorder only
    std::unique_ptr<QImage> ownedImage;           // an image DC owns its image
    // An export DC's device and output; freed after painting has ended.
    std::unique_ptr<qtplatform::OwnedDevice> ownedDevice;
    void* owner = nullptr;  // free for the code that made the DC (e.g. the window it belongs to)

    // Reused by line drawing so that no call allocates per point.
    std::vector<QPoint> pointBuffer;
    std::vector<QLine> runBuffer;
    std::vector<QLine> fillBuffer;

    HDC__();
    ~HDC__();
};

namespace qtplatform {

// Device contexts made and not yet freed, of every kind (windows, images, printers, recorders).
int liveDeviceContextCount();

// A DC that paints on device at once (a window's backing QImage, a QImage, a printer that is
// already set up). The device is not owned and must outlive the DC. Several DCs may paint on
// one device at the same time (a paint nested in another paint's message box): they share
// its painter. nullptr if painting cannot begin.
HDC createDeviceContext(QPaintDevice* device);

// A DC on device whose painting begins later with beginPainting: for a printer, PrintDlgA
// makes it and StartDocA begins it. GetDeviceCaps and the text metrics work before that.
HDC createDeferredDeviceContext(QPaintDevice* device);

// A DC painting on a white RGB image of width x height at dpi that the DC owns (ownedImage);
// nullptr when the size or resolution is not positive or the image cannot be made.
HDC createImageDeviceContext(int width, int height, int dpi);

// Begins painting on the DC's device (no-op when already painting); false on failure.
// Selected objects, colours and the current position are kept.
bool beginPainting(HDC dc);
bool isPainting(HDC dc);

// Printing pages: the first page is open when painting begins; startPage after an endPage
// moves to a new sheet (QPagedPaintDevice::newPage). Both return false on failure.
bool startPage(HDC dc);
bool endPage(HDC dc);

// Stops painting (EndDoc); the DC stays valid for its size queries.
void endPainting(HDC dc);

// Stops painting if needed and frees the DC (ReleaseDC, EndPaint, DeleteDC). The device and
// the objects that were selected into the DC stay; nullptr is ignored.
void releaseDeviceContext(HDC dc);
// Frees a printer DC with its print job, its printer last (dialogs/print_document.cpp); false
// for any other DC. A program without widgets has no printer DCs.
bool releasePrinterDeviceContext(HDC dc);

// The painter of a painting DC, for drawing the layer does itself (erasing a window's
// background); nullptr when not painting. Whatever the caller changes on it is fine: the
// GDI calls set pen, brush and font again before they draw next.
QPainter* painterOf(HDC dc);

// The drawable size in device pixels (GetDeviceCaps HORZRES/VERTRES) and the device's
// resolution in dots per inch (LOGPIXELSX/LOGPIXELSY). On an image with a device pixel ratio
// (a HiDPI window) the size is in logical pixels, the units everything is drawn in.
QSize deviceSize(HDC dc);
// The image pixels to one logical pixel: 2 on a HiDPI window's image, else 1.
qreal devicePixelRatioOf(HDC dc);
int deviceDpiX(HDC dc);
int deviceDpiY(HDC dc);

}  // namespace qtplatform
