// The File menu's commands that move settings between the main window and files: Open, Save,
// Save As, Revert, Open CSV File, and the save question asked when the main window goes.
// The file formats themselves live in graph_file.h and csv_import.h.
#pragma once

#include "platform/win32.h"

// The two dialog records, prepared once when the main window is created and reused by every
// dialog. Their owner is the main window, which also receives what the reader sets.
extern OPENFILENAMEA graphFileDialog;
extern OPENFILENAMEA csvFileDialog;

// Whether an Open command has run since the program started: the first one proposes
// "C:\Quorvant\Graph1.qvt", every later one the name last chosen. A graph file opened from the
// command line counts as that first Open.
extern bool openCommandHasRun;

// Fills both dialog records, with mainWindow as their owner.
void prepareFileDialogs(HWND mainWindow);

void openCommand();      // File, Open: the dialog, then the graph file reader
void saveFlow();         // File, Save: the path held, or a name asked for first
void saveAsCommand();    // File, Save As: always asks for a name
void revertCommand();    // File, Revert: reads the name last chosen again, without a dialog
void openCsvCommand();   // File, Open CSV File: the CSV dialog, then the import

// The question asked when the main window is destroyed; Yes runs saveFlow. It cannot stop the
// program from ending.
void askToSaveAtExit();

// Opens a graph file named from outside (the command line) as File, Open would once its dialog
// returned the name: the name becomes graphDialogName and, as the reader says, currentFilePath.
// A name that does not fit the 511 characters of those buffers is reported and not opened.
void openGraphFileAtStart(const char* name);
