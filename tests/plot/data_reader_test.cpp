/*
 * Checks how a data set's text becomes pairs of numbers. The count is taken from the text first,
 * and a reader then walks the same text, each call continuing where the last one stopped. The
 * cases fix what separates numbers, what malformed text yields and where reading ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "plot/data_reader.h"

namespace {

using Pairs = std::vector<std::pair<double, double>>;

Pairs readAll(const std::string& set) {
    Pairs pairs;
    DataReader reader(set);
    // The count bounds the loop, since readPair is called here without any sign of the end.
    int count = countDataPairs(set);
    for (int i = 0; i < count; ++i) {
        double x, y;
        reader.readPair(x, y);
        pairs.emplace_back(x, y);
    }
    return pairs;
}

TEST(DataReader, ReadsPairsAsTheTextGivesThem) {
    struct Case {
        const char* shows;
        std::string set;
        Pairs expected;
    } cases[] = {
        {"nine commas give five pairs", "-5,5,5,5,5,-7,-5,-7,-5,5", {{-5, 5}, {5, 5}, {5, -7}, {-5, -7}, {-5, 5}}},
        {"pairs on lines without trailing commas", "1,2\n3,4", {{1, 2}, {3, 4}}},
        {"pairs on lines with trailing commas", "1,2,\n3,4,", {{1, 2}, {3, 4}}},
        {"a set ending in two line feeds gets a pair (0, 0)", "1,2\n3,4\n\n", {{1, 2}, {3, 4}, {0, 0}}},
        {"a last unpaired number is not read", "1,2,3", {{1, 2}}},
        {"a small e ends the number and is the separator", "1e3,5", {{1, 3}}},
        {"a capital E is an exponent", "1E3,5", {{1000, 5}}},
        {"text that is no number reads as 0", "a,b", {{0, 0}}},
        {"an empty set has no pairs", "", {}},
        {"a line feed as the first character counts", "\n1,2", {{1, 2}}},
    };
    for (const Case& c : cases) EXPECT_EQ(readAll(c.set), c.expected) << c.shows;
}

TEST(DataReader, ReadsALongNumberFromItsFirst63Characters) {
    // 70 digits: the value is that of the first 63, and the rest of the run is skipped.
    std::string digits(70, '1');
    // The 2 must come out as the second number; digits left over from the long run would take its
    // place.
    Pairs pairs = readAll(digits + ",2");
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_DOUBLE_EQ(pairs[0].first, std::stod(std::string(63, '1')));
    EXPECT_EQ(pairs[0].second, 2);
}

TEST(DataReader, NeverReadsPastTheSet) {
    // The view ends before the ",9" that follows in memory.
    std::string text = "1,2,3,4,9";
    // A view has no terminator, so only its length tells the reader where to stop.
    std::string_view set(text.data(), 5);  // "1,2,3"
    EXPECT_EQ(countDataPairs(set), 1);
    DataReader reader(set);
    double x, y;
    reader.readPair(x, y);
    // One call more than the count allows, on purpose: it finds the 3 and then the end of the
    // view.
    reader.readPair(x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 0) << "the number missing at the end reads as 0";
}

}  // namespace
