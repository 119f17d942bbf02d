// Painting: each window paints into its own backing image whenever part of it is invalid;
// the client widget only shows that image. A paint draws on a layer of its own (a copy of the
// image) that EndPaint puts back inside the area it repainted, so a paint that runs inside
// another one (from a message box's loop) needs no second painter on the same image.
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "platform/qt/gdi/device_context.h"
#include "platform/qt/gdi/gdi_objects.h"
#include "platform/qt/windows/window_handles.h"

namespace qtplatform {
namespace {
struct PaintLayer {
    HWND window;
    QImage image;
    QRegion area;  // where the layer goes back onto the window's image
    bool paint;    // from BeginPaint (else GetDC)
};

// The layers of BeginPaint not yet ended, innermost last.
std::vector<PaintLayer*>& openPaintLayers() {
    static std::vector<PaintLayer*> open;
    return open;
}

std::unordered_set<HDC>& windowDeviceContexts() {
    static std::unordered_set<HDC> open;
    return open;
}

QRect clientRect(const WindowRecord& record) { return QRect(QPoint(0, 0), backingImageSize(record)); }

HDC openLayer(WindowRecord& record, const QRegion& area, bool erase) {
    auto* layer = new PaintLayer{record.handle, backingImage(record).copy(), area, erase};
    if (erase) {
        QPainter painter(&layer->image);
        painter.setClipRegion(area);
        painter.fillRect(clientRect(record), backgroundColour(record));
    }
    HDC dc = createDeviceContext(&layer->image);
    if (!dc) {
        delete layer;
        return nullptr;
    }
    dc->owner = layer;
    windowDeviceContexts().insert(dc);
    if (layer->paint) {
        openPaintLayers().push_back(layer);
        ++record.openPaints;
    }
    return dc;
}

// Puts the layer back (when its window still lives) and frees the DC and the layer.
void closeLayer(HDC dc) {
    auto* layer = static_cast<PaintLayer*>(dc->owner);
    windowDeviceContexts().erase(dc);
    releaseDeviceContext(dc);
    if (!layer) return;
    auto& open = openPaintLayers();
    open.erase(std::remove(open.begin(), open.end(), layer), open.end());
    if (WindowRecord* record = recordOf(layer->window)) {
        if (layer->paint) --record->openPaints;
        if (record->image.size() == layer->image.size()) {
            QPainter painter(&record->image);
            painter.setClipRegion(layer->area);
            painter.drawImage(0, 0, layer->image);
        }
        updateClientWidget(*record, layer->area);
    }
    delete layer;
}

// Only DCs made here carry a PaintLayer; printer and image DCs have other owners.
bool isWindowLayer(HDC dc) { return dc && windowDeviceContexts().count(dc) != 0; }
}  // namespace

void paintOpenLayers(QPainter& painter, const WindowRecord& record) {
    for (const PaintLayer* layer : openPaintLayers()) {
        if (layer->window != record.handle || layer->image.size() != record.image.size()) continue;
        painter.save();
        painter.setClipRegion(layer->area, Qt::IntersectClip);
        painter.drawImage(0, 0, layer->image);
        painter.restore();
    }
}

QColor backgroundColour(const WindowRecord& record) {
    HBRUSH brush = record.windowClass.background;
    uintptr_t value = reinterpret_cast<uintptr_t>(brush);
    if (value == COLOR_BTNFACE + 1) return QColor(240, 240, 240);
    if (value != 0 && value <= 32) return Qt::white;  // other system colours
    QColor colour(Qt::white);
    if (brush) brushColor(brush, &colour);
    return colour;
}

QImage newClientImage(QSize size, qreal ratio) {
    size = size.expandedTo(QSize(1, 1));
    QImage image(ratio == 1 ? size : QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    const int dotsPerMeter = 3780;  // 96 dpi in logical pixels, whatever the ratio
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

QSize clientImageSize(const QImage& image) {
    if (image.devicePixelRatio() == 1) return image.size();
    return image.deviceIndependentSize().toSize();
}

qreal clientPixelRatio(const WindowRecord& record) {
    qreal ratio = record.client ? record.client->devicePixelRatio() : 1;
    return ratio > 0 ? ratio : 1;
}

// A deferred image is made exactly as the first image and every resize after it would have
// made it: nothing drew into it, so at each size it was all background colour.
QImage& backingImage(WindowRecord& record) {
    if (record.imageDeferred) {
        record.imageDeferred = false;
        record.image = newClientImage(record.deferredImageSize, 1);
        record.image.fill(record.deferredImageFill);
    }
    return record.image;
}

QSize backingImageSize(const WindowRecord& record) {
    if (record.imageDeferred) return record.deferredImageSize.expandedTo(QSize(1, 1));
    return clientImageSize(record.image);
}

void resizeBackingImage(HWND window, QSize size) {
    WindowRecord* record = recordOf(window);
    if (!record) return;
    const qreal ratio = clientPixelRatio(*record);
    const QColor fill = backgroundColour(*record);
    // Deferred while the image would still be one colour at logical resolution; a resize in
    // another colour first makes the image as it was, then goes on as always.
    if (backingImagesWhenNeeded() && ratio == 1 && record->image.isNull() &&
        (!record->imageDeferred || record->deferredImageFill == fill)) {
        record->imageDeferred = true;
        record->deferredImageSize = size;
        record->deferredImageFill = fill;
        return;
    }
    const QImage& previous = backingImage(*record);
    QImage image = newClientImage(size, ratio);
    image.fill(fill);
    if (!previous.isNull()) {
        QPainter painter(&image);
        painter.drawImage(0, 0, previous);
    }
    record->image = image;
}

void paintNow(HWND window) {
    WindowRecord* record = recordOf(window);
    // A window without a client widget is never shown, so it is never painted.
    if (!record || !record->client || record->destroying || !record->client->isVisible()) return;
    if (record->invalid.isEmpty() || paintWaitsForPump(*record)) return;
    SendMessageA(window, WM_PAINT, 0, 0);
}

void updateClientWidget(const WindowRecord& record, const QRegion& area) {
#if QVT_WITH_WIDGETS
    if (record.client) record.client->update(area);
#else
    (void)record;
    (void)area;
#endif
}

void updateClientWidget(const WindowRecord& record) {
#if QVT_WITH_WIDGETS
    if (record.client) record.client->update();
#else
    (void)record;
#endif
}

HWND windowOfDeviceContext(HDC dc) {
    return isWindowLayer(dc) ? static_cast<PaintLayer*>(dc->owner)->window : nullptr;
}
}  // namespace qtplatform

using namespace qtplatform;

BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL) {
    WindowRecord* record = recordOf(window);
    if (!record || !hasClientArea(*record)) return FALSE;
    QRect area = rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1))
                      : clientRect(*record);
    area &= clientRect(*record);
    if (!area.isEmpty()) {
        record->invalid += area;
        queuePaint(window);
    }
    return TRUE;
}

BOOL WINAPI UpdateWindow(HWND window) {
    if (!recordOf(window)) return FALSE;
    paintNow(window);
    return TRUE;
}

HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    if (!paint) return nullptr;
    *paint = PAINTSTRUCT{};
    WindowRecord* record = recordOf(window);
    if (!record || !hasClientArea(*record)) return nullptr;
    QRegion area = record->invalid & QRegion(clientRect(*record));
    record->invalid = QRegion();  // validated: a paint that shows a message box is not repeated
    QRect box = area.boundingRect();
    paint->rcPaint = RECT{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    paint->fErase = TRUE;
    paint->hdc = openLayer(*record, area, true);
    return paint->hdc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (!paint || !paint->hdc) return TRUE;
    if (isWindowLayer(paint->hdc)) closeLayer(paint->hdc);
    return TRUE;
}

HDC WINAPI GetDC(HWND window) {
    WindowRecord* record = recordOf(window);
    if (!record || !hasClientArea(*record)) return nullptr;
    return openLayer(*record, QRegion(clientRect(*record)), false);
}

int WINAPI ReleaseDC(HWND, HDC dc) {
    if (!isWindowLayer(dc)) return 0;
    closeLayer(dc);
    return 1;
}

HWND WINAPI WindowFromDC(HDC dc) { return windowOfDeviceContext(dc); }

BOOL WINAPI KeepPaintedPicture(HDC dc) {
    if (!isWindowLayer(dc)) return FALSE;
    auto* layer = static_cast<PaintLayer*>(dc->owner);
    WindowRecord* record = recordOf(layer->window);
    if (!record) return FALSE;
    record->keptPicture = layer->image.copy();
    return TRUE;
}

BOOL WINAPI PaintKeptPicture(HDC dc) {
    if (!isWindowLayer(dc)) return FALSE;
    auto* layer = static_cast<PaintLayer*>(dc->owner);
    WindowRecord* record = recordOf(layer->window);
    QPainter* painter = painterOf(dc);
    if (!record || !painter || record->keptPicture.isNull() || record->keptPicture.size() != layer->image.size())
        return FALSE;
    painter->save();
    painter->resetTransform();
    painter->setClipping(false);
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(0, 0, record->keptPicture);
    painter->restore();
    return TRUE;
}

void WINAPI ForgetKeptPicture(HWND window) {
    if (WindowRecord* record = recordOf(window)) record->keptPicture = QImage();
}
