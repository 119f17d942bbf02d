// The bounds of one curve over blocks of its scan's pieces, each computed once and shared by
// the curve's own search and by the searches of its differences with the other curves. The
// blocks halve the samples: block 1 is samples 0 to scanSteps, block n's halves are 2n and
// 2n + 1, down to single pieces.
#pragma once

#include <array>
#include <memory>

#include "analysis/analysis_range.h"
#include "analysis/function_bounds.h"

// More than the number of blocks that halving scanSteps pieces down to single ones makes.
constexpr int blockCount = 2048;

struct SampleBlock {
    int node = 1;
    int first = 0, last = scanSteps;  // sample indices of its ends

    bool isPiece() const { return last - first == 1; }
    SampleBlock lower() const { return {2 * node, first, first + (last - first) / 2}; }
    SampleBlock upper() const { return {2 * node + 1, first + (last - first) / 2, last}; }
};

class BlockBounds {
public:
    BlockBounds(const CurveFunction& curve, const AnalysisRange& range) : curve_(curve), range_(range) {}
    const FunctionBounds& of(const SampleBlock& block);
    bool has(const SampleBlock& block) const { return known_ && (*known_)[static_cast<size_t>(block.node)]; }

private:
    const CurveFunction& curve_;
    const AnalysisRange& range_;
    std::unique_ptr<std::array<FunctionBounds, blockCount>> bounds_;
    std::unique_ptr<std::array<bool, blockCount>> known_;
};

// The bounds a scan's search asks for: of a curve, or of the difference of two.
struct ScanBounds {
    BlockBounds* curve = nullptr;
    BlockBounds* minus = nullptr;
    long runs = 0;  // the interval runs the search may spend (at first), or 0 for its usual share
    long* spent = nullptr;  // where the search tells how many it spent

    FunctionBounds of(const SampleBlock& block) const {
        if (minus == nullptr) return curve->of(block);
        return boundsOfDifference(curve->of(block), minus->of(block));
    }
    // How many interval runs of(block) costs: the blocks not yet computed.
    int cost(const SampleBlock& block) const {
        return (curve->has(block) ? 0 : 1) + (minus != nullptr && !minus->has(block) ? 1 : 0);
    }
};
