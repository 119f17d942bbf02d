/*
 * Maps a program's file name with nativePathOf, then encodes it as file system bytes through
 * QFile::encodeName.
 */
#include "platform/qt/files/file_paths.h"

#include <QFile>

#include "platform/qt/dialogs/dialog_paths.h"

namespace qtplatform {

std::string nativeFilePath(const char* programPath) {
    if (programPath == nullptr || programPath[0] == '\0') return std::string();
    return QFile::encodeName(nativePathOf(programPath)).toStdString();
}

}  // namespace qtplatform
