#include "tools/qvtplot/message_lines.h"

#include <cstdio>
#include <string>

#include "platform/win32.h"

namespace {

int printed = 0;

int printMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT) {
    std::string line = caption ? caption : "";
    line += ": ";
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\n') line += "\\n";
        else line += *p;
    }
    line += '\n';
    std::fputs(line.c_str(), stderr);
    ++printed;
    return IDOK;
}

}  // namespace

void printMessageBoxesToStandardError() { routeMessageBoxes(printMessageBox); }

int messageBoxesPrinted() { return printed; }
