// Test hook of the file services: make a coming operation fail as the disk or another copy of
// the program would make it fail, to test what the program does then.
#pragma once

namespace testing_hooks {

enum class FileOperation { Create, Write, Flush, Rename, Read };

// Stands for "the lock is held by another copy of the program": a create fails with
// ERROR_SHARING_VIOLATION, other operations with EWOULDBLOCK.
constexpr int heldByAnotherCopy = -1;

// The next operation of this kind (after skipping `skip` of them) fails with the given errno
// (ENOSPC, EACCES, EIO, ...) or heldByAnotherCopy, without touching the file. Each call arms
// one failure; several may be armed at once, one per kind.
void failNextFileOperation(FileOperation operation, int error, int skip = 0);
void clearFileFaults();  // disarms every failure and action not yet used

// Runs the action just before the next operation of this kind, as another program would act
// at that moment: a folder renamed between a save's flush and its
// rename. The operation then goes ahead, or fails if a failure is armed for it too.
void runBeforeNextFileOperation(FileOperation operation, void (*action)());

}  // namespace testing_hooks
