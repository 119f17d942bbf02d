// Paths the program speaks of, turned into native ones (internal to platform/qt/): a drive
// path such as C:\dir\name.qvt stands for $HOME/dir/name.qvt; backslashes become slashes.
#pragma once

#include <QString>

namespace qtplatform {
QString nativePathOf(const char* programPath);
}
