// A window's client picture as a PNG file or a clipboard image: its backing image, brought up
// to date first, so it holds exactly what the window's paints drew.
#include <QClipboard>
#include <QGuiApplication>

#include "platform/export_dc.h"
#include "platform/qt/dialogs/dialog_paths.h"
#include "platform/qt/export/export_job.h"
#include "platform/qt/windows/window_handles.h"

namespace {

// The painted client image, or a null image when the window is gone (a pending paint may
// have destroyed it).
QImage currentClientImage(HWND window) {
    if (!qtplatform::recordOf(window)) return QImage();
    qtplatform::paintNow(window);
    qtplatform::WindowRecord* record = qtplatform::recordOf(window);
    return record ? qtplatform::backingImage(*record).copy() : QImage();
}

}  // namespace

BOOL WINAPI SaveWindowImageA(HWND window, const char* path) {
    QImage image = currentClientImage(window);
    if (image.isNull()) return FALSE;
    return qtplatform::writeWholeFile(qtplatform::nativePathOf(path), qtplatform::pngBytes(image)) ? TRUE : FALSE;
}

BOOL WINAPI CopyWindowImageToClipboard(HWND window) {
    QImage image = currentClientImage(window);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (image.isNull() || !clipboard) return FALSE;
    clipboard->setImage(image);
    return TRUE;
}
