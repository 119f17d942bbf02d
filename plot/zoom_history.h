// The ranges a graph window went through: each zoom or pan pushes the ranges it replaced, and
// Zoom Back takes the latest of them again.
#pragma once

#include <cstddef>
#include <deque>

#include "plot/zoom.h"

class ZoomHistory {
public:
    // Old entries are dropped beyond this many steps back.
    static constexpr size_t depth = 100;

    void push(const RangeTexts& before);
    // The ranges before the latest zoom, removed from the history; false when it is empty.
    bool pop(RangeTexts& out);
    bool empty() const { return steps_.empty(); }
    size_t size() const { return steps_.size(); }

private:
    std::deque<RangeTexts> steps_;
};
