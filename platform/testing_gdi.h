// Test hooks for drawing: the recorder DC, and a DC that draws onto an image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/recorder_dc.h"
#include "platform/win32.h"

class QImage;

namespace testing_hooks {

// The recorder DC (platform/recorder_dc.h) is part of the product; tests reach it here too.
using namespace recorder_dc;

// ---- The image DC ----------------------------------------------------------------------
//
// A DC drawing with the real Qt painter and real fonts onto an image of its own, filled white.
// dpi sets the image's resolution (a printer-like device at 600).

HDC createImageDC(int width, int height, int dpi = 96);
void deleteImageDC(HDC image);

// The pixel at (x, y) as a COLORREF (RGB(r, g, b)); CLR_INVALID outside the image.
COLORREF imagePixel(HDC image, int x, int y);

struct ImagePixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // row by row
    COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
ImagePixels imagePixels(HDC image);

// The image itself, for tests that use Qt (include <QImage>); nullptr for other DCs.
const QImage* imageOf(HDC image);

}  // namespace testing_hooks
