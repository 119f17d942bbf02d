// "sym" and "define" macros: two passes over the text with one table.
//
// Each pass builds its result in a second buffer instead of deleting and inserting in place,
// so a long text costs linear time; the result is the same, because a definition drops
// everything before it and a replacement only touches the word it replaces.
#include <algorithm>
#include <string>
#include <string_view>

#include "expr/macro_table.h"
#include "expr/preprocess.h"
#include "expr/text_classes.h"

namespace {

// One pass. With a bound, the result stops growing once it is longer than the bound (only its
// length matters then); a definition after that drops it as usual and the pass goes on. Returns
// false when the result ended longer than the bound.
bool expansionPass(const std::string& in, std::string& out, MacroTable& table,
                   std::size_t bound = std::string::npos) {
    const std::size_t n = in.size();
    out.clear();
    bool over = false;
    std::size_t i = 0;
    while (i < n) {
        if (!over && out.size() > bound) {
            over = true;
            out.resize(bound + 1);
        }
        if (!isAsciiLetter(in[i])) {
            if (!over) out += in[i];
            ++i;
            continue;
        }
        const std::size_t wordStart = i;
        while (i < n && isLetterOrDigit(in[i])) ++i;
        const std::string_view word(in.data() + wordStart, i - wordStart);

        if (word == "sym" || word == "define") {
            while (i < n && isWhiteSpace(in[i])) ++i;
            const std::size_t nameStart = i;
            while (i < n && isLetterOrDigit(in[i])) ++i;
            const std::string_view name(in.data() + nameStart, i - nameStart);
            while (i < n && (isWhiteSpace(in[i]) || in[i] == '=')) ++i;
            const std::size_t valueStart = i;
            while (i < n && !isWhiteSpace(in[i])) ++i;
            addMacro(table, name, std::string_view(in.data() + valueStart, i - valueStart));
            // The definition and all text before it go. The white space that ended the value
            // stays but is not scanned.
            out.clear();
            over = false;
            if (i < n) out += in[i++];
            continue;
        }

        if (over) continue;
        const MacroEntry* entry = findMacro(table, word);
        out += entry ? std::string_view(entry->value) : word;
    }
    return !over && out.size() <= bound;
}

}  // namespace

void expandMacros(std::string& text) {
    MacroTable table;
    std::string result;
    result.reserve(text.size());
    expansionPass(text, result, table);
    // The second pass replaces the names that stood in the values of the first.
    expansionPass(result, text, table);
}

void preprocessInput(std::string& text) {
    removeComments(text);
    expandMacros(text);
}

bool preprocessedLengthFits(std::string text, std::size_t limit) {
    removeComments(text);
    MacroTable table;
    std::string result;
    // The first pass's result is kept up to a generous bound, since a definition that a value
    // brings into the second pass could still drop it; past that the text counts as too long.
    const std::size_t firstPassBound = std::max(text.size(), limit) * 4;
    if (!expansionPass(text, result, table, firstPassBound)) return false;
    return expansionPass(result, text, table, limit);
}
