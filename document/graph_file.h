// The graph file (.qvt): 23 lines of key, value and "$" in a fixed order, written from and read
// back into the main window's controls and switches.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win32.h"

// A file larger than this is refused as not being a graph file.
constexpr size_t graphFileSizeLimit = 16u * 1024u * 1024u;

// Writes the current settings to the file named by currentFilePath. The old file is replaced
// only once the new text is whole on the disk; a failure is shown in a message box.
void saveGraphFile();
// saveGraphFile with the outcome: true when the file was written.
bool saveGraphFileReporting();

enum class GraphFileOutcome {
    Read,        // every setting was set from the file
    CannotOpen,  // the file could not be opened; currentFilePath now names it
    Refused      // not a graph file, too large or incomplete; nothing changed
};

// Reads the file into the controls of mainWindow, which receives the graph type command.
// Failures are shown in message boxes.
GraphFileOutcome readGraphFile(HWND mainWindow, const char* name);
// readGraphFile for a file's text already read (standard input, say), name standing for the
// file in messages and in currentFilePath; a text larger than the file limit is refused.
GraphFileOutcome readGraphText(HWND mainWindow, const char* name, const std::string& text);
// readGraphFile with the outcome ignored.
void openGraphFile(HWND mainWindow, const char* name);
