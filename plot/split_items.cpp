#include "plot/split_items.h"

#include "plot/curve_forms.h"

void splitItems(const std::string& text, bool lineFeedsEndItems, ItemList& list) {
    list.storage = text;
    list.items.clear();
    char* base = list.storage.data();
    size_t length = list.storage.size();
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && base[i] != '=' && base[i] != '@') continue;
        if (i < length && base[i] == '=' && !equalsSignEndsItem({base, length}, start, i)) continue;
        size_t end = i;
        if (lineFeedsEndItems) {
            for (size_t j = start; j < i; ++j) {
                if (base[j] == '\n') {
                    end = j;
                    break;
                }
            }
        }
        base[end] = '\0';  // i == length writes the string's own terminator
        list.items.emplace_back(base + start, end - start);
        start = i + 1;
    }
}

bool equalsSignEndsItem(std::string_view text, std::size_t itemStart, std::size_t at) {
    // "<=" and ">=" are relations inside an implicit item, not ends of it.
    if (at <= itemStart || (text[at - 1] != '<' && text[at - 1] != '>')) return true;
    return !opensImplicitItem(text.data() + itemStart, at - itemStart);
}
