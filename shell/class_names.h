// Window class names of the program. Class names are matched without regard to case, so the
// Functions window is created under a differently cased spelling of its class.
#pragma once

inline constexpr char mainWindowClass[] = "WinProg";
inline constexpr char graphWindowClass[] = "PlotWin";
inline constexpr char instructionsWindowClass[] = "insWin";
inline constexpr char functionsWindowClass[] = "funcWin";
inline constexpr char functionsWindowCreateClass[] = "FuncWin";
inline constexpr char pointsWindowClass[] = "QvtPoints";
inline constexpr char tableWindowClass[] = "QvtValues";
inline constexpr char slidersWindowClass[] = "QvtSliders";
inline constexpr char fitWindowClass[] = "QvtFit";

// The built-in control class of the print buttons.
inline constexpr char buttonControlClass[] = "BUTTON";
