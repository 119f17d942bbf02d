#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/split_items.h"

namespace {

std::vector<std::string> itemsOf(const std::string& text, bool lineFeedsEndItems) {
    ItemList list;
    splitItems(text, lineFeedsEndItems, list);
    std::vector<std::string> result;
    for (std::string_view item : list.items) {
        EXPECT_EQ(item.data()[item.size()], '\0') << "every item is NUL-terminated for the evaluator";
        result.emplace_back(item);
    }
    return result;
}

using Items = std::vector<std::string>;

TEST(SplitItems, CutsAtEqualsAndAt) {
    struct Case {
        const char* shows;
        std::string text;
        bool lineFeeds;
        Items expected;
    } cases[] = {
        {"one function", "x^2-10", true, {"x^2-10"}},
        {"three functions after the first =", "sin(x)=cos(x)=tan(x-k)", true, {"sin(x)", "cos(x)", "tan(x-k)"}},
        {"a trailing = gives an empty item", "x=", true, {"x", ""}},
        {"@ separates like =", "1,2@3,4", false, {"1,2", "3,4"}},
        {"lines of name=expression give one item per line", "x^2\nb=x^3", true, {"x^2", "x^3"}},
        {"the rest of a line after its line feed is dropped", "x\nname\nmore=x^3", true, {"x", "x^3"}},
        {"without the line-feed rule line feeds stay inside", "x^2\nb=x^3", false, {"x^2\nb", "x^3"}},
        {"data sets keep their line feeds", "1,2\n3,4\n", false, {"1,2\n3,4\n"}},
        {"an empty text is one empty item", "", true, {""}},
        {"<= and >= stay whole inside an implicit item", "implicit:y<=sin(x)=implicit:x>=y", true,
         {"implicit:y<=sin(x)", "implicit:x>=y"}},
        {"the word opens the item whatever its case", "Implicit:y<=1", true, {"Implicit:y<=1"}},
        {"< followed by = still cuts outside an implicit item", "x<=1=param:t,t", true, {"x<", "1", "param:t,t"}},
        {"an implicit item's name line still ends at its line feed", "x\nb=implicit:y>=x", true, {"x", "implicit:y>=x"}},
    };
    for (const Case& c : cases) EXPECT_EQ(itemsOf(c.text, c.lineFeeds), c.expected) << c.shows;
}

// The function line names the items as typed: only the "=" that cut items become ", ".
TEST(SplitItems, EqualsSignsOfRelationsEndNoItem) {
    const std::string text = "x=implicit:y<=x=y<=1";
    EXPECT_TRUE(equalsSignEndsItem(text, 0, 1));
    EXPECT_FALSE(equalsSignEndsItem(text, 2, 13)) << "the = of <= inside implicit:";
    EXPECT_TRUE(equalsSignEndsItem(text, 2, 15));
    EXPECT_TRUE(equalsSignEndsItem(text, 16, 18)) << "y<= in a y = f(x) item cuts, as it always did";
}

TEST(SplitItems, KeepsEveryItemOfALongText) {
    std::string text = "x";
    for (int i = 0; i < 99; ++i) text += "=x";
    EXPECT_EQ(itemsOf(text, true).size(), 100u);
}

}  // namespace
