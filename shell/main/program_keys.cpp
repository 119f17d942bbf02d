// Ctrl+I and Ctrl+T open the analysis windows from any window of the program, not only from
// the graph window whose context menu lists them: the main window receives them and hands them
// to the graph window (main_commands.cpp), plotting first when there is none. Ctrl+K opens the
// parameter sliders from anywhere.
#include "shell/main/program_keys.h"

#include "document/command_ids.h"
#include "shell/shell_texts.h"

void setProgramKeys(HWND mainWindow) {
    SetProgramKey(mainWindow, "Ctrl+I", ID_POINTS_OF_INTEREST);
    SetProgramKey(mainWindow, "Ctrl+T", ID_TABLE_OF_VALUES);
    SetProgramKey(mainWindow, parameterSlidersKey, ID_PARAMETER_SLIDERS);
}
