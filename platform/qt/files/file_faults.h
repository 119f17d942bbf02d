// Failures armed by the file fault hook (platform/testing_files.h), consulted by the file
// services before each operation (internal to platform/qt/).
#pragma once

#include "platform/testing_files.h"

namespace qtplatform {

// 0 when the operation may go ahead; else the errno it must fail with (heldByAnotherCopy
// for the lock), and the armed failure is used up.
int takeFileFault(testing_hooks::FileOperation operation);

}  // namespace qtplatform
