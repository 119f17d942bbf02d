#include "plot/zoom_history.h"

void ZoomHistory::push(const RangeTexts& before) {
    steps_.push_back(before);
    if (steps_.size() > depth) steps_.pop_front();
}

bool ZoomHistory::pop(RangeTexts& out) {
    if (steps_.empty()) return false;
    out = steps_.back();
    steps_.pop_back();
    return true;
}
