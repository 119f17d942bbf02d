// The macro table: fixed fields, every copy cut to fit.
#include "expr/macro_table.h"

#include <cstring>

namespace {

void copyCut(char (&field)[maxMacroFieldLength + 1], std::string_view text) {
    const std::size_t n = text.size() < maxMacroFieldLength ? text.size() : maxMacroFieldLength;
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

std::string_view cut(std::string_view text) { return text.substr(0, maxMacroFieldLength); }

}  // namespace

void addMacro(MacroTable& table, std::string_view name, std::string_view value) {
    // A full table drops the new definition without a report, so the 32 entered first stay in
    // force.
    if (table.count >= maxMacroCount) return;
    MacroEntry& entry = table.entries[table.count++];
    copyCut(entry.name, name);
    copyCut(entry.value, value);
}

const MacroEntry* findMacro(const MacroTable& table, std::string_view word) {
    // Stored names were cut on entry, so the word must be cut too: a 40-character word matches on
    // its first 31 characters.
    const std::string_view key = cut(word);
    // Searching from the newest entry down lets a redefinition win over the older one.
    for (int i = table.count - 1; i >= 0; --i) {
        if (key == table.entries[i].name) return &table.entries[i];
    }
    return nullptr;
}
