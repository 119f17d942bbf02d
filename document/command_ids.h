// Command IDs carried by the main window's menu items and buttons, and by the button inside
// the graph and help windows.
#pragma once

constexpr int ID_ANGLE = 12;          // angle unit toggle (button, Left and Up keys)
constexpr int ID_PLOT = 13;           // Plot button, Right and Down keys
constexpr int ID_GRID = 14;           // grid lines toggle
constexpr int ID_AUTO_SCALE = 15;     // Y auto scale toggle

constexpr int ID_FILE_OPEN = 22;
constexpr int ID_FILE_SAVE = 23;
constexpr int ID_FILE_SAVE_AS = 24;
constexpr int ID_FILE_PRINT = 25;
constexpr int ID_FILE_EXIT = 26;
constexpr int ID_FILE_REVERT = 27;
constexpr int ID_FILE_OPEN_CSV = 28;

constexpr int ID_HELP_INSTRUCTIONS = 35;
constexpr int ID_HELP_ABOUT = 36;
constexpr int ID_HELP_FUNCTIONS = 37;

constexpr int ID_GRAPH_LINEAR = 50;
constexpr int ID_GRAPH_LOG_Y = 51;
constexpr int ID_GRAPH_LOG_LOG = 52;
constexpr int ID_GRAPH_LOG_X = 54;

constexpr int ID_EDIT_COPY = 60;
constexpr int ID_EDIT_CUT = 61;
constexpr int ID_EDIT_PASTE = 62;
constexpr int ID_EDIT_SELECT_ALL = 63;
constexpr int ID_RESET_DEFAULT = 64;
constexpr int ID_CLEAR_FUNCTION = 65;

constexpr int ID_PRINT_GRAPH = 301;   // "Print Graph" button of the graph and help windows

// The graph window's context menu (and its keys: Backspace, Ctrl+S, Ctrl+C).
constexpr int ID_ZOOM_BACK = 311;
constexpr int ID_ZOOM_RESET = 312;
constexpr int ID_SAVE_IMAGE = 313;
constexpr int ID_COPY_IMAGE = 314;
constexpr int ID_ZOOM_NICE = 315;

// The View submenu of the graph window's context menu; the three widths are one radio group.
constexpr int ID_VIEW_CURVE_COLOURS = 321;
constexpr int ID_VIEW_SMOOTH_LINES = 322;
constexpr int ID_VIEW_LINE_WIDTH_1 = 323;
constexpr int ID_VIEW_LINE_WIDTH_2 = 324;
constexpr int ID_VIEW_LINE_WIDTH_3 = 325;
constexpr int ID_VIEW_LIGHT_GRID = 326;
constexpr int ID_VIEW_EXACT_CURVES = 327;

// The analysis drawn on the graph, toggles of the Analysis submenu.
constexpr int ID_DERIVATIVE_CURVES = 332;
constexpr int ID_INTEGRAL_CURVES = 333;
constexpr int ID_TANGENT_AT_POINTER = 334;
constexpr int ID_AREA_UNDER_CURVE = 335;

// The graph window's Analysis submenu (Points of Interest also Ctrl+I), and the buttons of the
// Points of Interest window.
constexpr int ID_POINTS_OF_INTEREST = 331;
constexpr int ID_POINTS_COPY = 341;
constexpr int ID_POINTS_SAVE = 342;

// Table of Values... in the Analysis submenu (also Ctrl+T), and the buttons of its window.
constexpr int ID_TABLE_OF_VALUES = 339;
constexpr int ID_TABLE_SHOW = 351;
constexpr int ID_TABLE_COPY = 352;
constexpr int ID_TABLE_SAVE = 353;

// The Parameter Sliders window: opened from the graph window's View submenu, the main window
// and Ctrl+K in any window; a Play button for each slider and the Bounce switch.
constexpr int ID_PARAMETER_SLIDERS = 360;
constexpr int ID_SLIDER_PLAY_FIRST = 361;  // 361 to 364: k, k2, k3, k4
constexpr int ID_SLIDER_BOUNCE = 365;
constexpr int ID_SLIDER_FIELD_FIRST = 370;  // 370 to 381: From, To and Step of each slider in turn
constexpr int ID_SLIDER_RATE = 382;
constexpr int ID_SLIDER_STOP = 383;  // Escape in the window
// Fit Comparison to Data... in the Analysis submenu, and the controls of its window (one check
// box a parameter, from ID_FIT_PARAMETER_FIRST in the order k2, k3, k4, k).
constexpr int ID_FIT_COMPARISON = 336;
constexpr int ID_FIT_RUN = 391;
constexpr int ID_FIT_COPY = 392;
constexpr int ID_FIT_APPLY = 393;
constexpr int ID_FIT_SET = 394;
constexpr int ID_FIT_PARAMETER_FIRST = 395;
