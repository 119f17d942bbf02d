#include "tools/qvtplot/message_lines.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace {

int printed = 0;
bool holding = false;
std::vector<std::string> held;

void writeLine(const std::string& line) {
    std::fputs(line.c_str(), stderr);
    ++printed;
}

int printMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT) {
    std::string line = caption ? caption : "";
    line += ": ";
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\n') line += "\\n";
        else line += *p;
    }
    line += '\n';
    if (holding) held.push_back(line);
    else writeLine(line);
    return IDOK;
}

}  // namespace

void printMessageBoxesToStandardError() { routeMessageBoxes(printMessageBox); }

int messageBoxesPrinted() { return printed; }

void holdMessageBoxes() { holding = true; }

void releaseMessageBoxes(bool write) {
    holding = false;
    if (write)
        for (const std::string& line : held) writeLine(line);
    held.clear();
}
