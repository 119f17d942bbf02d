// Reads a whole file, sharing it with other readers but not with a writer, into memory up to a
// limit (shared by the graph file reader and CSV import).
#pragma once

#include <cstddef>
#include <string>

enum class FileReadOutcome {
    Read,        // all of the file is in the text
    CannotOpen,  // missing, or no right to read it
    InUse,       // another program kept writing it for longer than the open waits
    TooLarge,    // more than the limit; nothing read
    ReadFailed   // opened, but a read failed part way
};

FileReadOutcome readWholeFile(const char* name, size_t limit, std::string& text);
