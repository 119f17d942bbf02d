// The program's file names as bytes for the POSIX calls (internal to platform/qt/).
#pragma once

#include <string>

namespace qtplatform {

// The native path of a program path (C:\dir\x stands for $HOME/dir/x; "\" becomes "/"), in the
// bytes the file system uses. Empty for a null or empty name.
std::string nativeFilePath(const char* programPath);

}  // namespace qtplatform
