#include "plot/drawing_watch.h"

namespace {
DrawingWatch* openWatch = nullptr;
}  // namespace

double DrawingWatch::doneFraction() const {
    if (samplesExpected <= 0) return 0;
    double fraction = static_cast<double>(samplesDone) / static_cast<double>(samplesExpected);
    return fraction < 0 ? 0 : fraction > 1 ? 1 : fraction;
}

DrawingWatchScope::DrawingWatchScope(DrawingWatch& watch) : previous_(openWatch) { openWatch = &watch; }

DrawingWatchScope::~DrawingWatchScope() { openWatch = previous_; }

bool drawingCheckpoint(int samples) {
    DrawingWatch* watch = openWatch;
    if (watch == nullptr) return false;
    watch->samplesDone += samples;
    if (watch->report != nullptr) watch->report(*watch);
    return watch->stopRequested.load(std::memory_order_relaxed);
}

bool drawingStopRequested() {
    return openWatch != nullptr && openWatch->stopRequested.load(std::memory_order_relaxed);
}

bool searchStopRequested() {
    constexpr unsigned callsPerReport = 1024;
    static unsigned calls = 0;
    if (openWatch == nullptr) return false;
    if (++calls % callsPerReport == 0) return drawingCheckpoint(0);
    return openWatch->stopRequested.load(std::memory_order_relaxed);
}

void expectDrawingSamples(long long samples) {
    if (openWatch == nullptr) return;
    openWatch->samplesDone = 0;
    openWatch->samplesExpected = samples;
}
