// Writing an exported picture: PNG encoding, and a whole-file write that never leaves half a
// file behind.
#include <QImage>
#include <QSaveFile>

#include "platform/qt/export/export_job.h"
#include "platform/qt/export/png_encoding.h"

namespace qtplatform {

bool writeWholeFile(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty() || bytes.isEmpty()) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

QByteArray pngBytes(const QImage& image) { return encodePng(image); }

}  // namespace qtplatform
