// Ctrl+I and Ctrl+T open the analysis windows from any window of the program, not only from
// the graph window whose context menu lists them: the main window receives them and hands them
// to the graph window (main_commands.cpp), plotting first when there is none.
#include "shell/main/program_keys.h"

#include "document/command_ids.h"

void setProgramKeys(HWND mainWindow) {
    SetProgramKey(mainWindow, "Ctrl+I", ID_POINTS_OF_INTEREST);
    SetProgramKey(mainWindow, "Ctrl+T", ID_TABLE_OF_VALUES);
}
