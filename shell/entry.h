// The program's start function: registers the window classes, creates and shows the main
// window and runs the message loop. Returns the exit code carried by the quit message.
// commandLine, when not null or empty, names a graph file opened once the window is shown, as
// File, Open would open it.
#pragma once

#include "platform/win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
