// Making, painting and freeing device contexts on Qt paint devices.
#include "platform/qt/gdi/device_context.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <unordered_map>

#include "platform/qt/font_setup.h"
#include "platform/qt/gdi/gdi_painter.h"
#include "platform/qt/gdi/gdi_recorder.h"

namespace qtplatform {
namespace {

// Device -> its painter while some DC paints on it. A paint nested in another paint's
// message box makes a second DC on the same image; Qt allows one painter per device, so
// the two share it.
std::unordered_map<QPaintDevice*, SharedPainter*>& activePainters() {
    // An entry lives from the first acquirePainter on a device to the last releasePainter, so a
    // device found here has a painter that is still active.
    static std::unordered_map<QPaintDevice*, SharedPainter*> painters;
    return painters;
}

// Each successful call must be matched by one releasePainter. A second DC on the same image raises
// users from 1 to 2 and gets the painter already begun, with whatever state it has.
SharedPainter* acquirePainter(QPaintDevice* device) {
    auto& painters = activePainters();
    auto it = painters.find(device);
    if (it != painters.end()) {
        ++it->second->users;
        return it->second;
    }
    auto* shared = new SharedPainter;
    shared->device = device;
    // The record enters the map only after begin succeeds, so a failed device can be tried again.
    if (!shared->painter.begin(device)) {
        delete shared;
        return nullptr;
    }
    shared->painter.setRenderHint(QPainter::Antialiasing, false);
    shared->painter.setRenderHint(QPainter::TextAntialiasing, true);
    shared->raster = shared->painter.paintEngine() &&
                     shared->painter.paintEngine()->type() == QPaintEngine::Raster;
    shared->users = 1;
    painters[device] = shared;
    return shared;
}

void releasePainter(SharedPainter* shared) {
    // With two users the first release only lowers the count to 1, and the outer DC goes on
    // drawing with the same painter.
    if (--shared->users > 0) return;
    activePainters().erase(shared->device);
    shared->painter.end();
    delete shared;
}

// Each noteSelected here is balanced by a noteDeselected in the destructor, on whichever object is
// selected by then.
void selectDefaults(HDC dc) {
    dc->pen = stockBlackPen();
    dc->brush = stockWhiteBrush();
    dc->font = stockSystemFont();
    noteSelected(dc->pen);
    noteSelected(dc->brush);
    noteSelected(dc->font);
}

}  // namespace

HDC createDeferredDeviceContext(QPaintDevice* device) {
    if (!device) return nullptr;
    HDC dc = new HDC__;
    dc->device = device;
    return dc;
}

HDC createDeviceContext(QPaintDevice* device) {
    HDC dc = createDeferredDeviceContext(device);
    if (dc && !beginPainting(dc)) {
        releaseDeviceContext(dc);
        return nullptr;
    }
    return dc;
}

bool beginPainting(HDC dc) {
    if (!dc || !dc->device) return false;
    if (dc->paint) return true;
    dc->paint = acquirePainter(dc->device);
    dc->pageEnded = false;
    return dc->paint != nullptr;
}

bool isPainting(HDC dc) {
    return dc && dc->paint;
}

// The first call begins painting, which already opens the first sheet, so newPage is not called
// for it. The sequence start, end, start therefore calls newPage once and gives two sheets. A
// repeated start without endPage between changes nothing.
bool startPage(HDC dc) {
    if (!dc || !dc->device) return false;
    if (!dc->paint) return beginPainting(dc);
    if (!dc->pageEnded) return true;
    dc->pageEnded = false;
    if (auto* paged = dynamic_cast<QPagedPaintDevice*>(dc->device)) return paged->newPage();
    return true;  // an image has one page: drawing goes on over it
}

bool endPage(HDC dc) {
    if (!dc || !dc->paint) return false;
    // Only marks the page; the sheet is changed by the next startPage, so ending the last page
    // adds no blank one.
    dc->pageEnded = true;
    return true;
}

void endPainting(HDC dc) {
    if (!dc || !dc->paint) return;
    releasePainter(dc->paint);
    // Cleared so that the destructor's own endPainting does not release the shared painter a
    // second time.
    dc->paint = nullptr;
}

void releaseDeviceContext(HDC dc) {
    delete dc;
}

QPainter* painterOf(HDC dc) {
    if (!dc || !dc->paint) return nullptr;
    dc->paint->forgetApplied();
    return &dc->paint->painter;
}

QSize deviceSize(HDC dc) {
    if (!dc) return QSize();
    // The recorder is asked first because a recording DC has no paint device.
    if (dc->recorder) return QSize(dc->recorder->settings().width, dc->recorder->settings().height);
    if (!dc->device) return QSize();
    // An image of a HiDPI window holds more pixels than the window has logical ones.
    const qreal ratio = dc->device->devicePixelRatio();
    // An image 1600 pixels wide with ratio 2 gives 800. The negated test also catches zero and
    // NaN, so the division below gets a positive ratio.
    if (ratio == 1 || !(ratio > 0)) return QSize(dc->device->width(), dc->device->height());
    return QSize(qRound(dc->device->width() / ratio), qRound(dc->device->height() / ratio));
}

qreal devicePixelRatioOf(HDC dc) {
    if (!dc || !dc->device) return 1;
    const qreal ratio = dc->device->devicePixelRatio();
    return ratio > 0 ? ratio : 1;
}

int deviceDpiX(HDC dc) {
    if (!dc) return 0;
    if (dc->recorder) return dc->recorder->settings().dpi;
    return dc->device ? dc->device->logicalDpiX() : 0;
}

int deviceDpiY(HDC dc) {
    if (!dc) return 0;
    if (dc->recorder) return dc->recorder->settings().dpi;
    return dc->device ? dc->device->logicalDpiY() : 0;
}

}  // namespace qtplatform

using namespace qtplatform;

namespace {
int liveDeviceContexts = 0;
}  // namespace

int qtplatform::liveDeviceContextCount() { return liveDeviceContexts; }

HDC__::HDC__() {
    // Waits for the font thread before selectDefaults touches a font, so every kind of DC is
    // covered, deferred ones too.
    finishFontSetUp();  // a device context measures and draws texts
    ++liveDeviceContexts;
    selectDefaults(this);
}

HDC__::~HDC__() {
    --liveDeviceContexts;
    // Runs in the destructor's body, before the members ownedImage and ownedDevice are destroyed,
    // because a painter must end while its device still exists.
    endPainting(this);
    noteDeselected(pen);
    noteDeselected(brush);
    noteDeselected(font);
    delete recorder;
}
