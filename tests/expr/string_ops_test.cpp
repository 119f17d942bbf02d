// String operations: positions, in-place use and bounded writes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "expr/string_ops.h"

namespace {

TEST(StringOps, FindString) {
    // Positions count from the start of the text, not from `from`: searching "a=b=c" from 2 gives
    // 3. A negative start acts as 0, one beyond the end finds nothing, and an empty pattern
    // matches where the search starts.
    struct Row { const char* text; const char* pattern; int from; int expected; } rows[] = {
        {"a=b=c", "=", 0, 1}, {"a=b=c", "=", 2, 3}, {"a=b=c", "=", 4, -1}, {"abc", "bc", 0, 1},
        {"abc", "x", 0, -1}, {"abc", "", 1, 1}, {"abc", "c", -5, 2}, {"abc", "c", 99, -1},
        {"", "a", 0, -1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(findString(row.text, row.pattern, row.from), row.expected)
            << row.text << " / " << row.pattern << " from " << row.from;
    }
}

TEST(StringOps, CopySubstringStaysInsideTextAndDestination) {
    // The count is cut to what the text still holds, then to destSize less one for the terminator:
    // 6 characters into 4 bytes leave "abc", and a size of 1 leaves only the terminator.
    struct Row { int count; int start; std::size_t destSize; const char* expected; } rows[] = {
        {3, 1, 16, "bcd"}, {99, 2, 16, "cdef"}, {3, 99, 16, ""}, {-1, 0, 16, ""},
        {6, 0, 4, "abc"}, {6, -3, 16, "abcdef"}, {2, 0, 1, ""},
    };
    for (const Row& row : rows) {
        char dest[16];
        std::memset(dest, 'Z', sizeof dest);
        copySubstring(dest, row.destSize, "abcdef", row.count, row.start);
        EXPECT_STREQ(dest, row.expected) << row.count << "," << row.start;
        if (row.destSize < sizeof dest) {
            EXPECT_EQ(dest[row.destSize], 'Z');  // nothing written beyond destSize
        }
    }
}

TEST(StringOps, DeleteCharsInPlaceAndBounded) {
    char text[16] = "abcdef";
    // Source and destination are the same buffer; the count comes before the position, so "bc"
    // goes.
    deleteChars(text, sizeof text, text, 2, 1);
    EXPECT_STREQ(text, "adef");
    deleteChars(text, sizeof text, text, 99, 2);
    EXPECT_STREQ(text, "ad");
    deleteChars(text, sizeof text, text, 1, 99);
    EXPECT_STREQ(text, "ad");

    char small[4] = {'Z', 'Z', 'Z', 'Z'};
    deleteChars(small, 3, "abcdef", 1, 0);
    EXPECT_STREQ(small, "bc");
    EXPECT_EQ(small[3], 'Z');
}

TEST(StringOps, InsertStringInPlaceAndBounded) {
    char text[16] = "x+1";
    insertString(text, sizeof text, text, "sin(", 0);
    EXPECT_STREQ(text, "sin(x+1");
    // Position 7 is the end of the text, so this appends.
    insertString(text, sizeof text, text, ")", 7);
    EXPECT_STREQ(text, "sin(x+1)");
    insertString(text, sizeof text, text, "2*", 4);
    EXPECT_STREQ(text, "sin(2*x+1)");

    char small[8] = "abcdef";
    insertString(small, 7, small, "XYZ", 2);  // 9 characters into room for 6
    EXPECT_STREQ(small, "abXYZc");
    char tiny[8] = "abcdef";
    // The insertion point lies beyond the three characters that fit, so none of XYZ arrives.
    insertString(tiny, 4, tiny, "XYZ", 5);
    EXPECT_STREQ(tiny, "abc");
    EXPECT_EQ(tiny[4], 'e');  // beyond destSize nothing was written

    const std::string longText(10000, 'a');
    // Exactly 20000 characters and the terminator, so a result cut by even one character would
    // show.
    std::string buffer(20001, '\0');
    insertString(buffer.data(), buffer.size(), longText.c_str(), longText.c_str(), 5000);
    EXPECT_EQ(std::strlen(buffer.c_str()), 20000u);
}

}  // namespace
