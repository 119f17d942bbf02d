// Message boxes as lines on standard error, for commands without windows.
#pragma once

// From now on every message box shows nothing: it is written to standard error as one line
// "TITLE: TEXT" (the text's line breaks as "\n"), counted, and answered with OK.
void printMessageBoxesToStandardError();
// Message boxes written so far.
int messageBoxesPrinted();

// While held, the lines of message boxes wait instead of being written; release writes (and
// counts) them, or drops them when a command says the same thing in its own words.
void holdMessageBoxes();
void releaseMessageBoxes(bool write);
