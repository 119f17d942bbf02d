// Threads that stay for the life of the process to work on the bands of a picture side by
// side: made once, on the first picture, so that a run drawing many pictures does not pay for
// starting and ending threads (and the kernel's mapping work that comes with it) for each.
#pragma once

#include <functional>

namespace qtplatform {

// The bands a picture of this many rows is cut into: one for each processor the process may
// run on (taskset narrows them), at most eight, and none of fewer than 64 rows.
int bandCountFor(int rows);

// Starts the threads for a picture of this many bands beside the caller, if they are not there
// yet: called when a picture is begun, so that its encoding does not wait for them.
void prepareBands(int bands);

// Runs work(band) for every band from 0 to bands - 1, side by side, and returns once all have
// returned; this thread works on bands too. The work must allocate nothing: a thread that
// allocates gets a malloc arena of its own, whose mapping costs more than a band's work.
void forEachBand(int bands, const std::function<void(int)>& work);

}  // namespace qtplatform
