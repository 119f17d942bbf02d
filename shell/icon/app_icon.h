// The application icon, resource 101, shown by every window of the program.
#pragma once

inline constexpr int appIconResource = 101;

// Hands the icon picture to the platform under its resource number.
void registerAppIcon();
