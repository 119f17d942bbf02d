// What an export DC owns (internal to platform/qt/): its paint device, the bytes that device
// writes, and the file they go to when the DC is finished.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/qt/gdi/device_context.h"

namespace qtplatform {

struct ExportJob : OwnedDevice {
    int format = 0;  // ExportFormat
    QString path;    // native
    bool finished = false;
    QByteArray bytes;                      // the vector devices' output
    QBuffer output{&bytes};                // opened for writing before the device begins
    std::unique_ptr<QPaintDevice> device;  // the SVG generator or PDF writer; none for PNG
};

// The job of an export DC, or nullptr for any other DC.
ExportJob* exportJobOf(HDC dc);

// Writes the bytes as the whole file at path: into a temporary file beside it that replaces
// the old file only once every byte is on disk (WriteWholeFileA). False on any failure, the old
// file untouched; a target that is not a plain file, or a link to one that is not, is refused.
bool writeWholeFile(const QString& path, const QByteArray& bytes);

// The image encoded as PNG; empty on failure.
QByteArray pngBytes(const QImage& image);

}  // namespace qtplatform
