// Writing an exported picture: PNG encoding, and a whole-file write that never leaves half a
// file behind.
#include <QFile>
#include <QImage>

#include "platform/qt/export/export_job.h"
#include "platform/qt/export/png_encoding.h"
#include "platform/qt/files/file_replace.h"

namespace qtplatform {

bool writeWholeFile(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty() || bytes.isEmpty()) return false;
    // As a graph file is saved: a link is followed, and a device, pipe or folder is refused
    // rather than replaced by a picture.
    return replaceWholeFile(QFile::encodeName(path).toStdString(), bytes.constData(), static_cast<size_t>(bytes.size()));
}

QByteArray pngBytes(const QImage& image) { return encodePng(image); }

}  // namespace qtplatform
