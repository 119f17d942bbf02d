// Test hook: how many resources of the layer are alive, so a long run can check that it gives
// back everything it takes.
#pragma once

#include <cstddef>

namespace testing_hooks {

struct LiveCounts {
    size_t windows = 0;         // window handles: top-level windows and controls
    size_t gdiObjects = 0;      // pens, brushes and fonts (stock objects not counted)
    size_t deviceContexts = 0;  // HDCs of every kind
    size_t openFiles = 0;       // file handles not yet closed
    size_t openModals = 0;      // message boxes and dialogs on the screen

    bool operator==(const LiveCounts&) const = default;
};

LiveCounts liveCounts();

}  // namespace testing_hooks
