#include "analysis/block_bounds.h"

const FunctionBounds& BlockBounds::of(const SampleBlock& block) {
    if (!bounds_) {
        bounds_ = std::make_unique<std::array<FunctionBounds, blockCount>>();
        known_ = std::make_unique<std::array<bool, blockCount>>();
        known_->fill(false);
    }
    const size_t n = static_cast<size_t>(block.node);
    if (!(*known_)[n]) {
        (*bounds_)[n] = boundsOfCurve(curve_, scanSample(range_, block.first), scanSample(range_, block.last));
        (*known_)[n] = true;
    }
    return (*bounds_)[n];
}
