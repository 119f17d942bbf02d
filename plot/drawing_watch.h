// A drawing that can be stopped and that tells how far it is. Whoever runs a drawing that may
// be long opens a DrawingWatchScope around it; the curve loops pass a checkpoint every few
// samples, which counts them, calls the watch's report and reads its one stop flag. With no
// watch open a checkpoint is a load and a branch.
#pragma once

#include <atomic>

struct DrawingWatch {
    // Set from anywhere (a key, the report, another thread) to stop the drawing at its next
    // checkpoint; the drawing then returns with what it drew so far.
    std::atomic<bool> stopRequested{false};
    // Called at every checkpoint with the watch; may set stopRequested. Optional.
    void (*report)(DrawingWatch& watch) = nullptr;
    void* context = nullptr;  // for the report

    // Kept by the drawing: the samples taken so far and the number it will take in all.
    long long samplesDone = 0;
    long long samplesExpected = 0;

    // The share of the samples taken, 0 to 1.
    double doneFraction() const;
};

// Makes watch the one the drawings consult until the scope ends, then puts back the one open
// before (a drawing inside a message box opened by another has its own).
class DrawingWatchScope {
public:
    explicit DrawingWatchScope(DrawingWatch& watch);
    ~DrawingWatchScope();
    DrawingWatchScope(const DrawingWatchScope&) = delete;
    DrawingWatchScope& operator=(const DrawingWatchScope&) = delete;

private:
    DrawingWatch* previous_;
};

// The curve loops pass a checkpoint after this many samples.
constexpr int samplesPerCheckpoint = 64;

// Counts samples taken since the last checkpoint, reports, and returns true when the drawing
// must stop.
bool drawingCheckpoint(int samples);
// Whether the open watch, if any, asks the drawing to stop (without counting).
bool drawingStopRequested();
// The same for the searches of the analysis, which take no samples of a drawing: every so
// many calls it also calls the watch's report, so that a time limit or a key can stop them.
bool searchStopRequested();
// Starts the count of a drawing that will take samples in all.
void expectDrawingSamples(long long samples);
