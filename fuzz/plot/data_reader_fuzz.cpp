// Feeds arbitrary bytes, as one data set, to countDataPairs and the DataReader. The set lies in
// a buffer of exactly its own size with no terminator after it, so ASan sees any read past its
// end. What must hold: the counted pairs, and reads on until the set is used up, go without a
// crash or an access out of bounds; at most (size + 1) / 2 pairs are counted; and once the set
// is used up (every read moves at least one character), a read gives (0, 0).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "plot/data_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto bytes = std::make_unique<char[]>(size);
    std::memcpy(bytes.get(), data, size);
    const std::string_view set(bytes.get(), size);

    const int pairs = countDataPairs(set);
    if (pairs < 0 || static_cast<std::size_t>(pairs) > (size + 1) / 2) {
        std::fprintf(stderr, "data_reader_fuzz: %d pairs in %zu bytes\n", pairs, size);
        std::abort();
    }
    DataReader reader(set);
    double x, y;
    for (int i = 0; i < pairs; ++i) reader.readPair(x, y);
    for (std::size_t i = 0; i < size; ++i) reader.readPair(x, y);
    for (int i = 0; i < 3; ++i) {
        reader.readPair(x, y);
        if (x != 0.0 || y != 0.0) {
            std::fprintf(stderr, "data_reader_fuzz: a read past the end gave (%g, %g)\n", x, y);
            std::abort();
        }
    }
    return 0;
}
