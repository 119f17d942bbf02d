// The "sym"/"define" macros of one preprocessing run.
#pragma once

#include <string_view>

inline constexpr int maxMacroCount = 32;      // later definitions are not entered
inline constexpr int maxMacroFieldLength = 31;  // longer names, values and words are cut

struct MacroEntry {
    char name[maxMacroFieldLength + 1] = {};
    char value[maxMacroFieldLength + 1] = {};
};

struct MacroTable {
    MacroEntry entries[maxMacroCount];
    int count = 0;
};

// Enters a definition, name and value cut to 31 characters; a full table ignores it.
void addMacro(MacroTable& table, std::string_view name, std::string_view value);

// The entry whose name equals the word (cut to 31 characters, compared case-sensitively);
// of several such entries the latest one. nullptr when none.
const MacroEntry* findMacro(const MacroTable& table, std::string_view word);
