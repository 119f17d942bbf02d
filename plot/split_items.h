// Cutting a function or data text into its items (one function or one data set each).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The items of one text. Each view is NUL-terminated inside storage, so item.data() can be
// handed to the evaluator as it stands.
struct ItemList {
    std::string storage;
    std::vector<std::string_view> items;
};

// Cuts text at every "=" and "@"; n such characters give n + 1 items, empty ones included.
// Only in an item that opens with "implicit:" do "<=" and ">=" stay whole, as relations.
// With lineFeedsEndItems each item also ends at its first line feed, and the rest of that
// piece (the name that opens the next line) belongs to no item.
void splitItems(const std::string& text, bool lineFeedsEndItems, ItemList& list);

// Whether the "=" at `at` ends the item that began at `itemStart` (after the last cut): every
// "=" does, but the one of a "<=" or ">=" inside an implicit item.
bool equalsSignEndsItem(std::string_view text, std::size_t itemStart, std::size_t at);
