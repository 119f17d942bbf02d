// Image DCs: real Qt painting onto a white image the DC owns (the test hooks' image DC, and
// the PNG export DC).
#include <QImage>
#include <cmath>

#include "platform/qt/gdi/device_context.h"
#include "platform/testing_gdi.h"

namespace qtplatform {

// Builds a DC that paints onto a white 32-bit image it owns, and lets tests read that image back
// as COLORREF values. Creation yields null for a non-positive size or resolution, a failed image
// allocation or a painter that does not start. The readers all go through imageOf, so a null DC or
// one without its own image gives an empty or invalid result.
HDC createImageDeviceContext(int width, int height, int dpi) {
    if (width <= 0 || height <= 0 || dpi <= 0) return nullptr;
    auto image = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
    if (image->isNull()) return nullptr;
    image->fill(Qt::white);
    // Qt stores resolution per metre: 96 dpi becomes 3779.5, rounded to 3780.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image->setDotsPerMeterX(dotsPerMeter);
    image->setDotsPerMeterY(dotsPerMeter);
    HDC dc = createDeferredDeviceContext(image.get());
    // Moving the unique_ptr leaves the QImage at the same address, so the pointer just given to
    // the DC stays good.
    dc->ownedImage = std::move(image);
    if (!beginPainting(dc)) {
        releaseDeviceContext(dc);
        return nullptr;
    }
    return dc;
}

}  // namespace qtplatform

using namespace qtplatform;

namespace testing_hooks {

HDC createImageDC(int width, int height, int dpi) {
    return createImageDeviceContext(width, height, dpi);
}

void deleteImageDC(HDC image) {
    if (image && image->ownedImage) releaseDeviceContext(image);
}

COLORREF imagePixel(HDC image, int x, int y) {
    const QImage* qimage = imageOf(image);
    if (!qimage || !qimage->valid(x, y)) return CLR_INVALID;
    const QRgb rgb = qimage->pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

ImagePixels imagePixels(HDC image) {
    ImagePixels out;
    const QImage* qimage = imageOf(image);
    if (!qimage) return out;
    out.width = qimage->width();
    out.height = qimage->height();
    out.pixels.reserve(size_t(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // Format_RGB32 keeps one QRgb per pixel, so a row can be read directly. Pixel (x, y) ends
        // up at index y * width + x.
        const QRgb* line = reinterpret_cast<const QRgb*>(qimage->constScanLine(y));
        for (int x = 0; x < out.width; ++x)
            out.pixels.push_back(RGB(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
    }
    return out;
}

const QImage* imageOf(HDC image) {
    return image ? image->ownedImage.get() : nullptr;
}

}  // namespace testing_hooks
