// The icon pictures, 32 x 32 pixels in nine colours of a sixteen-colour palette. The application
// icon is a small graph (frame, grid, zero lines, a blue parabola and a red line) on a pale yellow
// tile; the graph file's icon is a page with a folded corner, lines of text and the same graph.
#include "shell/icon/app_icon_picture.h"

namespace {

// One character per pixel; ' ' is transparent.
const char* const iconRows[appIconSize] = {
    "  oooooooooooooooooooooooooooo  ",
    " oyyyyyyyyyyyyyyyyyyyyyyyyyyyyo ",
    "oyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyo",
    "oyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyo",
    "oyyykkkkkkkkkkkkkkkkkkkkkkkkyyyo",
    "oyyykwwwwwgwwwwwdwwwwgwwwwwkyyyo",
    "oyyykwbwwwgwwwwwdwwwwgwwwbwkyyyo",
    "oyyykwbwwwgwwwwwdwwwwgwwwbwkyyyo",
    "oyyykwbwwwgwwwwwdwwwwgwwwbwkyyyo",
    "oyyykwbbwwgwwwwwdwwwwgwwbbwkyyyo",
    "oyyykgbbggggggggdgggggggbbgkyyyo",
    "oyyykwwbwwgwwwwwdwwwwgwrbwwkyyyo",
    "oyyykwwbbwgwwwwwdwwwwrrbbwwkyyyo",
    "oyyykwwbbwgwwwwwdwwwrrwbbwwkyyyo",
    "oyyykwwwbwgwwwwwdwrrrgwbwwwkyyyo",
    "oyyykwwwbbgwwwwwdrrwwgbbwwwkyyyo",
    "oyyykdddbbddddddrrddddbbdddkyyyo",
    "oyyykwwwwbgwwwrrdwwwwgbwwwwkyyyo",
    "oyyykwwwwbbwwrrwdwwwwbbwwwwkyyyo",
    "oyyykwwwwwbrrrwwdwwwwbwwwwwkyyyo",
    "oyyykwwwwwbbwwwwdwwwbbwwwwwkyyyo",
    "oyyykgggrrrbbgggdggbbggggggkyyyo",
    "oyyykwwrrwgbbbwwdwbbbgwwwwwkyyyo",
    "oyyykwrrwwgwbbbwdbbbwgwwwwwkyyyo",
    "oyyykwwwwwgwwbbbbbbwwgwwwwwkyyyo",
    "oyyykwwwwwgwwwbbbbwwwgwwwwwkyyyo",
    "oyyykwwwwwgwwwwwdwwwwgwwwwwkyyyo",
    "oyyykkkkkkkkkkkkkkkkkkkkkkkkyyyo",
    "oyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyo",
    "oyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyo",
    " oyyyyyyyyyyyyyyyyyyyyyyyyyyyyo ",
    "  oooooooooooooooooooooooooooo  ",
};

const char* const fileTypeIconRows[appIconSize] = {
    "                                ",
    "     kkkkkkkkkkkkkkkk           ",
    "     kwwwwwwwwwwwwwwkk          ",
    "     kwwwwwwwwwwwwwwkgk         ",
    "     kwwddddddddwwwwkggk        ",
    "     kwwwwwwwwwwwwwwkgggk       ",
    "     kwwddddddddddwwkggggk      ",
    "     kwwwwwwwwwwwwwwkkkkkkk     ",
    "     kwwddddddddddddwwwwwwk     ",
    "     kwwwwwwwwwwwwwwwwwwwwk     ",
    "     kwwwwwwwwwwwwwwwwwwwwk     ",
    "     kwwkkkkkkkkkkkkkkkkwwk     ",
    "     kwwkwbwwwwdwwwwwwbkwwk     ",
    "     kwwkwbwwwwdwwwwwbwkwwk     ",
    "     kwwkwbwwwwdwwwwwbwkwwk     ",
    "     kwwkwbwwwwdwwwwwbwkwwk     ",
    "     kwwkwbwwwwdwwwwrbwkwwk     ",
    "     kwwkwwbwwwdwwwrbwwkwwk     ",
    "     kwwkwwbwwwdwwrrbwwkwwk     ",
    "     kwwkddbddddrrrdbddkwwk     ",
    "     kwwkwwbbwwrrwwbbwwkwwk     ",
    "     kwwkwwwbrrrwwwbwwwkwwk     ",
    "     kwwkwwwbbwdwwbbwwwkwwk     ",
    "     kwwkwwrrbwdwwbwwwwkwwk     ",
    "     kwwkwrrwbbdwbbwwwwkwwk     ",
    "     kwwkwwwwwbbbbwwwwwkwwk     ",
    "     kwwkwwwwwwdwwwwwwwkwwk     ",
    "     kwwkkkkkkkkkkkkkkkkwwk     ",
    "     kwwwwwwwwwwwwwwwwwwwwk     ",
    "     kwwwwwwwwwwwwwwwwwwwwk     ",
    "     kkkkkkkkkkkkkkkkkkkkkk     ",
    "                                ",
};

struct PaletteEntry {
    char key;
    std::uint32_t argb;
};

const PaletteEntry palette[] = {
    {' ', 0x00000000u},  // transparent
    {'o', 0xff808000u},  // olive outline of the tile
    {'y', 0xffffffc6u},  // pale yellow, the main window's background
    {'k', 0xff000000u},  // black frame
    {'w', 0xffffffffu},  // white drawing area
    {'g', 0xffc0c0c0u},  // light grey grid
    {'d', 0xff808080u},  // dark grey zero lines
    {'b', 0xff0000ffu},  // blue main curve
    {'r', 0xffff0000u},  // red comparison curve
};

std::uint32_t pictureRowsPixel(const char* const (&rows)[appIconSize], int x, int y) {
    if (x < 0 || y < 0 || x >= appIconSize || y >= appIconSize) {
        return 0;
    }
    const char key = rows[y][x];
    for (const PaletteEntry& entry : palette) {
        if (entry.key == key) {
            return entry.argb;
        }
    }
    return 0;
}

}  // namespace

std::uint32_t appIconPixel(int x, int y) { return pictureRowsPixel(iconRows, x, y); }

std::uint32_t fileTypeIconPixel(int x, int y) { return pictureRowsPixel(fileTypeIconRows, x, y); }
