// A hidden window holding the main window's 39 setting controls with their start texts, and the
// switches at their start values: the settings as the program starts, without the shell.
// Used by the tests, benchmarks and fuzzers that draw or read settings.
#pragma once

#include "platform/win32.h"

// Client size the controls are laid out for (the main window's at start).
constexpr int settingsWindowClientWidth = 384;
constexpr int settingsWindowClientHeight = 380;

HWND createSettingsWindow();

// Called on every change notification of a setting control (none by default), as the main
// window takes a new time stamp then.
void setSettingsChangeHook(void (*hook)());
