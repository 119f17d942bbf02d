// The devices render draws on: an image written as PNG, an SVG drawing, one PDF page as
// printing draws it, or the recorder whose log is printed.
#pragma once

#include <string>

#include "platform/win32.h"
#include "tools/qvtplot/command_line.h"

struct RenderTarget {
    RenderOutput output = RenderOutput::Png;
    HDC dc = nullptr;
    int width = 0;   // the drawing area handed to drawGraph, in device units
    int height = 0;
    bool printing = false;
    std::string outputFile;         // as the command line names it
    bool toStandardOutput = false;  // outputFile "-"
};

// Lets the platform make the output's encoder ready while the program starts (a PNG's threads).
void prepareRenderTarget(const CommandLine& line);

// Makes the device of the command line's output kind for outputFile ("-": standard output; not
// used for --calls); false (with a line on standard error) if it cannot.
bool openRenderTarget(const CommandLine& line, const std::string& outputFile, RenderTarget& target);
// Writes what was drawn (the file whole, or the log on standard output) and frees the
// device; false (with a line on standard error) when the file could not be written.
bool finishRenderTarget(RenderTarget& target);
// Frees the device and writes nothing.
void discardRenderTarget(RenderTarget& target);
