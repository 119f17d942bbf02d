// Replacing a whole file safely (internal to platform/qt/; WriteWholeFileA and the picture
// exports use it).
#pragma once

#include <cstddef>
#include <string>

namespace qtplatform {

// Writes the bytes as the whole file at the native path, as WriteWholeFileA describes. false
// with the last error set on failure; the old file is then as it was and nothing is left behind.
bool replaceWholeFile(const std::string& path, const char* bytes, size_t size);

}  // namespace qtplatform
