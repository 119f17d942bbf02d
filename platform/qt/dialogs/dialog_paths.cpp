/*
 * Rewrites the text of a path alone and never looks at the disk.
 */
#include "platform/qt/dialogs/dialog_paths.h"

#include <QDir>
#include "platform/qt/text_encoding.h"

namespace qtplatform {
QString nativePathOf(const char* programPath) {
    QString path = fromProgramText(programPath);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    bool drive = path.size() >= 2 && path[0].isLetter() && path[1] == QLatin1Char(':');
    if (drive) {
        // Leading slashes go, so C:\dir and C:dir give the same folder, and C: alone gives the
        // home folder.
        QString rest = path.mid(2);
        while (rest.startsWith(QLatin1Char('/'))) rest.remove(0, 1);
        path = QDir::homePath() + (rest.isEmpty() ? QString() : QStringLiteral("/") + rest);
    }
    return path;
}
}  // namespace qtplatform
