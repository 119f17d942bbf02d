// "sym" and "define" macros: two passes over the text with one table.
//
// Each pass builds its result in a second buffer instead of deleting and inserting in place,
// so a long text costs linear time; the result is the same, because a definition drops
// everything before it and a replacement only touches the word it replaces.
#include <string>
#include <string_view>

#include "expr/macro_table.h"
#include "expr/preprocess.h"
#include "expr/text_classes.h"

namespace {

void expansionPass(const std::string& in, std::string& out, MacroTable& table) {
    const std::size_t n = in.size();
    out.clear();
    std::size_t i = 0;
    while (i < n) {
        if (!isAsciiLetter(in[i])) {
            out += in[i++];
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
            if (i < n) out += in[i++];
            continue;
        }

        const MacroEntry* entry = findMacro(table, word);
        out += entry ? std::string_view(entry->value) : word;
    }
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
