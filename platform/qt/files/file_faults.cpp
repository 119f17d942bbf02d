/*
 * Holds one armed failure and one action per file operation in process-wide arrays, which
 * takeFileFault uses up as operations come. Nothing here locks, so arming must not overlap file
 * work on another thread.
 */
#include "platform/qt/files/file_faults.h"

namespace {

// Relies on Read being the last enumerator; one added after it would index past both arrays.
constexpr int operationCount = static_cast<int>(testing_hooks::FileOperation::Read) + 1;

struct ArmedFault {
    bool armed = false;
    int error = 0;
    int skip = 0;
};
ArmedFault faults[operationCount];
void (*actions[operationCount])() = {};

}  // namespace

namespace testing_hooks {

void failNextFileOperation(FileOperation operation, int error, int skip) {
    faults[static_cast<int>(operation)] = ArmedFault{true, error, skip < 0 ? 0 : skip};
}

void clearFileFaults() {
    for (ArmedFault& fault : faults) fault = ArmedFault{};
    for (auto& action : actions) action = nullptr;
}

void runBeforeNextFileOperation(FileOperation operation, void (*action)()) {
    actions[static_cast<int>(operation)] = action;
}

}  // namespace testing_hooks

namespace qtplatform {

int takeFileFault(testing_hooks::FileOperation operation) {
    if (auto action = actions[static_cast<int>(operation)]) {
        // Cleared before the call, so the action can do the same operation without recursing, or
        // set a successor.
        actions[static_cast<int>(operation)] = nullptr;
        action();
    }
    ArmedFault& fault = faults[static_cast<int>(operation)];
    if (!fault.armed) return 0;
    // With skip 2, two calls pass, the third fails and the fourth passes.
    if (fault.skip > 0) {
        --fault.skip;
        return 0;
    }
    fault.armed = false;
    return fault.error;
}

}  // namespace qtplatform
