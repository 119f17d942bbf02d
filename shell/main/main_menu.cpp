// Menu bar of the main window. The key names after the dots of the first three Edit items are
// only text: the edit controls handle those keys themselves. A key after a tab (Ctrl+O, ...)
// chooses its item from anywhere in the window, as desktop programs do.
#include "shell/main/main_menu.h"

#include <cstddef>

#include "document/command_ids.h"

namespace {

struct MenuItem {
    const char* text;  // nullptr: a separator
    int command;
};

const MenuItem fileItems[] = {
    {"&Open\tCtrl+O", ID_FILE_OPEN},
    {"&Open CSV File", ID_FILE_OPEN_CSV},
    {"&Revert", ID_FILE_REVERT},
    {"Reset &Default", ID_RESET_DEFAULT},
    {"&Save\tCtrl+S", ID_FILE_SAVE},
    {"Save &As\tCtrl+Shift+S", ID_FILE_SAVE_AS},
    {"&Print\tCtrl+P", ID_FILE_PRINT},
    {nullptr, 0},
    {"E&xit\tCtrl+Q", ID_FILE_EXIT},
};

const MenuItem editItems[] = {
    {"&Copy...Ctrl+C", ID_EDIT_COPY},
    {"C&ut...Ctrl+X", ID_EDIT_CUT},
    {"&Paste...Ctrl+V", ID_EDIT_PASTE},
    {nullptr, 0},
    {"&Select All", ID_EDIT_SELECT_ALL},
    {"C&lear Function", ID_CLEAR_FUNCTION},
};

const MenuItem graphTypeItems[] = {
    {"&Linear", ID_GRAPH_LINEAR},
    {"&LogY", ID_GRAPH_LOG_Y},
    {"&LogX", ID_GRAPH_LOG_X},
    {"&Log Log", ID_GRAPH_LOG_LOG},
};

const MenuItem helpItems[] = {
    {"&Instructions", ID_HELP_INSTRUCTIONS},
    {"&Functions", ID_HELP_FUNCTIONS},
    {nullptr, 0},
    {"&About", ID_HELP_ABOUT},
};

template <std::size_t N>
HMENU buildPopup(const MenuItem (&items)[N]) {
    HMENU popup = CreatePopupMenu();
    for (const MenuItem& item : items) {
        if (item.text == nullptr) {
            AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(item.command), item.text);
        }
    }
    return popup;
}

}  // namespace

HMENU buildMainMenu() {
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(buildPopup(fileItems)), "&File");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(buildPopup(editItems)), "&Edit");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(buildPopup(graphTypeItems)), "&Graph Type");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(buildPopup(helpItems)), "&Help");
    return bar;
}
