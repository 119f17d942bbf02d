// The scanner of the graph file reader: finds the values of the 23 lines in the text read from
// the file, never looking beyond that text.
//
// A value begins two characters after its key's colon, the first colon from the start of the
// line that follows the previous value ("File Type: " is found from the start of the text), so a
// colon inside a value is never taken for the next key's. A value ends at the "$" that ends its
// line: a "$" followed by a line break (CR LF or LF) or by the end of the text, so a "$" inside a
// value stays in it. A multi-line value (the two function texts) ends at the first such "$" whose
// next line holds a colon and a blank, as every key does; a "$" that ends one of its own lines
// stays in it (when no line qualifies, the first "$" line end closes it). Given the key the
// writer puts after the value, a multi-line value ends before the first line that begins with
// that key, when there is one: a function text may itself hold a line that ends in "$" followed
// by a line with a colon and a blank (a comment "// cost in $" above "// note: ..."), which
// would otherwise end it early and shift every later value by a line.
#pragma once

#include <cstddef>
#include <string_view>

struct FileScanner {
    const char* text;  // the text read; it ends at `length` or at its first zero byte
    size_t length;
    size_t next = 0;   // where the search for the next key's colon begins
};

// The text ends at `length` or at the first zero byte before it.
FileScanner scanFileText(const char* text, size_t length);

// The next value, or false when the text ends before it has a colon and a closing "$"
// (`value` then holds what there is after the colon, up to the end of the text).
bool nextFileValue(FileScanner& scanner, bool multiLine, std::string_view& value, std::string_view nextKey = {});
