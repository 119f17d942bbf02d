// The error marker and the program-wide error flag.
#include <bit>
#include <cstdint>

#include "expr/evaluator.h"

// Constant-initialised from its bit pattern, so no conversion can flush or round it.
extern const double errorMarker = std::bit_cast<double>(std::uint64_t{0x000000000064FAE1ULL});

int errorReported = 0;
