// Lines, polylines, rectangles and ellipses on an image DC: where the pixels land.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/testing.h"

namespace {

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

// The background of a new image. inked() takes any other colour as drawn, so white fills do not
// show up in its result.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Gives each test a DC on its own white image of 64 by 48 pixels. Tests that need a blank image
// midway replace dc, and TearDown deletes whichever one is current at the end.
class ImageDC : public ::testing::Test {
  protected:
    void SetUp() override {
        dc = testing_hooks::createImageDC(64, 48);
        ASSERT_NE(dc, nullptr);
    }
    void TearDown() override { testing_hooks::deleteImageDC(dc); }

    // Collects the position of each pixel that is not exactly white, whatever its colour, so the
    // pale shades of a smooth pen count as much as full black.
    PixelSet inked() const {
        PixelSet set;
        const auto image = testing_hooks::imagePixels(dc);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.at(x, y) != kWhite) set.insert({x, y});
        return set;
    }
    COLORREF at(int x, int y) const { return testing_hooks::imagePixel(dc, x, y); }
    // A new white image in place of the one drawn on, with the DC's defaults selected.
    void freshImage() {
        // Selections go with the old DC, so a test must select its pen again afterwards. A failed
        // ASSERT_NE below leaves only this helper, not the test that called it.
        testing_hooks::deleteImageDC(dc);
        dc = testing_hooks::createImageDC(64, 48);
        ASSERT_NE(dc, nullptr);
    }

    HDC dc = nullptr;
};

PixelSet row(int y, int fromX, int toX) {  // toX inclusive
    PixelSet set;
    for (int x = fromX; x <= toX; ++x) set.insert({x, y});
    return set;
}
// Both ends are inclusive: column(5, 3, 8) holds the six pixels (5,3) to (5,8).
PixelSet column(int x, int fromY, int toY) {
    PixelSet set;
    for (int y = fromY; y <= toY; ++y) set.insert({x, y});
    return set;
}

struct LineCase {
    const char* name;
    POINT from, to;
    PixelSet expected;
};

TEST_F(ImageDC, LineToDrawsFromTheStartAndLeavesOutTheEndInEveryDirection) {
    // Reversing a line does not give the same pixels, since the omitted end changes sides: 10 to
    // 30 covers columns 10 to 29, and 30 to 10 covers 30 down to 11. In the shallow case the ideal
    // row is a third of the column, so columns 0 to 5 give 0, 0.33, 0.67, 1, 1.33 and 1.67,
    // rounded to rows 0, 0, 1, 1, 1 and 2.
    const std::vector<LineCase> cases = {
        {"rightward", {10, 20}, {30, 20}, row(20, 10, 29)},
        {"leftward", {30, 20}, {10, 20}, row(20, 11, 30)},
        {"downward", {5, 3}, {5, 9}, column(5, 3, 8)},
        {"upward", {5, 9}, {5, 3}, column(5, 4, 9)},
        {"diagonal", {0, 0}, {5, 5}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"diagonal back", {5, 5}, {0, 0}, {{5, 5}, {4, 4}, {3, 3}, {2, 2}, {1, 1}}},
        {"shallow", {0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        {"steep", {0, 0}, {2, 6}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}}},
        {"zero length", {7, 7}, {7, 7}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // inked() reports everything on the image, so each case needs a blank one to be compared
        // exactly.
        testing_hooks::deleteImageDC(dc);
        dc = testing_hooks::createImageDC(64, 48);
        MoveToEx(dc, c.from.x, c.from.y, nullptr);
        EXPECT_TRUE(LineTo(dc, c.to.x, c.to.y));
        EXPECT_EQ(inked(), c.expected);
    }
}

TEST_F(ImageDC, LineToMovesTheCurrentPositionSoJoinedLinesHaveNoGap) {
    POINT previous{-1, -1};
    MoveToEx(dc, 10, 10, &previous);
    EXPECT_EQ(previous.x, 0);  // a fresh DC starts at the origin
    EXPECT_EQ(previous.y, 0);
    LineTo(dc, 20, 10);
    LineTo(dc, 20, 20);
    // MoveToEx hands back the position it replaces, which is how the tests read where the last
    // call left it.
    MoveToEx(dc, 0, 0, &previous);
    EXPECT_EQ(previous.x, 20);
    EXPECT_EQ(previous.y, 20);
    // The first line stops at column 19. The corner (20,10) is inked only because the second line
    // starts there.
    PixelSet expected = row(10, 10, 19);
    const PixelSet down = column(20, 10, 19);
    expected.insert(down.begin(), down.end());
    EXPECT_EQ(inked(), expected);
    EXPECT_EQ(at(20, 10), RGB(0, 0, 0));
}

TEST_F(ImageDC, PolylineDrawsEveryVertexButTheLastAndKeepsTheCurrentPosition) {
    // A peak: up then down. The top vertex belongs to the second segment's start.
    const POINT points[] = {{10, 30}, {12, 20}, {14, 30}, {20, 30}};
    // Polyline neither starts from the current position nor moves it, so (5,5) must come back
    // unchanged at the end.
    MoveToEx(dc, 5, 5, nullptr);
    EXPECT_TRUE(Polyline(dc, points, 4));
    const PixelSet ink = inked();
    for (const POINT& p : {points[0], points[1], points[2]})
        EXPECT_TRUE(ink.count({p.x, p.y})) << p.x << "," << p.y;
    EXPECT_FALSE(ink.count({20, 30}));
    EXPECT_TRUE(ink.count({19, 30}));
    POINT position;
    MoveToEx(dc, 0, 0, &position);
    EXPECT_EQ(position.x, 5);
    EXPECT_EQ(position.y, 5);
}

TEST_F(ImageDC, PolylineOfOnePointDrawsNothing) {
    const POINT one[] = {{10, 10}};
    // One point makes no segment, and this counts as a failure rather than as an empty success. A
    // null array fails too, whatever count comes with it.
    EXPECT_FALSE(Polyline(dc, one, 1));
    EXPECT_FALSE(Polyline(dc, nullptr, 3));
    EXPECT_TRUE(inked().empty());
}

TEST_F(ImageDC, PointsFarOutsideAreClippedToWhatShows) {
    // The plot maps impossible values to -2147483648; the visible part must still be exact.
    const POINT points[] = {{10, 40}, {-2147483647 - 1, 40}, {30, 10}, {30, 2147483647}};
    EXPECT_TRUE(Polyline(dc, points, 4));
    const PixelSet ink = inked();
    // Out along row 40, back in on a line so flat it lies on row 10, then down column 30.
    PixelSet expected = row(40, 0, 10);
    for (const PixelSet& part : {row(10, 0, 29), column(30, 10, 47)})
        expected.insert(part.begin(), part.end());
    EXPECT_EQ(ink, expected);
}

// The pixels of one Win32 line worked out independently: step along the major axis from the
// start, leaving out the end, and take the nearest row (or column) of the ideal line, halves
// rounded away from the start.
PixelSet idealLine(POINT from, POINT to, int width, int height) {
    const long dx = to.x - from.x, dy = to.y - from.y;
    // The larger distance sets the number of steps. For a line of zero length n is 0, the loop
    // does not run, and the division by n is never reached.
    const long n = std::max(std::labs(dx), std::labs(dy));
    PixelSet set;
    // For (0,0) to (6,2), step 2 has t = 1/3: x is 2, and y is floor(0.67 + 0.5) = 1. The rounding
    // works on absolute distances and the sign is applied afterwards, so an offset of half a pixel
    // moves away from the start in either direction.
    for (long i = 0; i < n; ++i) {
        const double t = double(i) / double(n);
        const long x =
            from.x + (std::labs(dx) == n
                          ? (dx > 0 ? i : -i)
                          : (dx > 0 ? 1 : -1) * long(std::floor(t * std::labs(dx) + 0.5)));
        // A perfect diagonal takes the first branch, as labs(dx) equals n. There t * labs(dy)
        // comes to i, so both coordinates move one pixel per step.
        const long y = from.y + (std::labs(dx) == n
                                     ? (dy > 0 ? 1 : -1) * long(std::floor(t * std::labs(dy) + 0.5))
                                     : (dy > 0 ? i : -i));
        // Clipping comes last, on finished pixels, so cutting a line at the edge cannot shift the
        // part that remains visible.
        if (x >= 0 && x < width && y >= 0 && y < height) set.insert({int(x), int(y)});
    }
    return set;
}

TEST_F(ImageDC, RandomLinesCrossingTheEdgesLandOnTheIdealLinesPixels) {
    // The fixed seed repeats the same lines on each run with the same standard library, so a
    // failing line can be reproduced.
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> coordinate(-300, 300);
    for (int k = 0; k < 400; ++k) {
        // Columns run from -300 to 300 and rows from -150 to 150 around a 64 by 48 image, so lines
        // often start or end outside it, or miss it altogether.
        const POINT from{coordinate(random), coordinate(random) / 2};
        const POINT to{coordinate(random), coordinate(random) / 2};
        testing_hooks::deleteImageDC(dc);
        dc = testing_hooks::createImageDC(64, 48);
        MoveToEx(dc, from.x, from.y, nullptr);
        LineTo(dc, to.x, to.y);
        ASSERT_EQ(inked(), idealLine(from, to, 64, 48))
            << "(" << from.x << "," << from.y << ") to (" << to.x << "," << to.y << ")";
    }
}

TEST_F(ImageDC, TwoUnitPenDrawsTwoPixelsThick) {
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 10, 20, nullptr);
    LineTo(dc, 40, 20);
    int thickness = 0;
    // Counts inked rows in column 25, well away from both ends of the line. Rows 19 and 20 or rows
    // 20 and 21 would both pass, as the test fixes only the thickness and that row 20 is covered.
    for (int y = 15; y < 26; ++y) thickness += at(25, y) != kWhite;
    EXPECT_EQ(thickness, 2);
    EXPECT_NE(at(20, 20), kWhite);
    SelectObject(dc, old);
    DeleteObject(pen);
}

TEST_F(ImageDC, PenColoursArePainted) {
    // The last colour has three different channel values, so swapping any two of them would show.
    const COLORREF colours[] = {RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 128, 0), RGB(12, 34, 56)};
    int y = 2;
    for (COLORREF colour : colours) {
        HPEN pen = CreatePen(PS_SOLID, 1, colour);
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, 2, y, nullptr);
        LineTo(dc, 20, y);
        SelectObject(dc, old);
        DeleteObject(pen);
        EXPECT_EQ(at(10, y), colour);
        // Three rows of spacing put the lines on rows 2, 5, 8 and 11, so no line is painted over
        // another.
        y += 3;
    }
}

TEST_F(ImageDC, RectangleOutlinesWithThePenInsideItsBoxAndFillsWithTheBrush) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldBrush = SelectObject(dc, red);
    EXPECT_TRUE(Rectangle(dc, 0, 0, 10, 10));
    SelectObject(dc, oldBrush);
    DeleteObject(red);
    // For a box of 0 to 10 the frame lies on rows and columns 0 and 9, and those numbered 10 stay
    // untouched.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(at(i, 0), RGB(0, 0, 0)) << i;
        EXPECT_EQ(at(i, 9), RGB(0, 0, 0)) << i;
        EXPECT_EQ(at(0, i), RGB(0, 0, 0)) << i;
        EXPECT_EQ(at(9, i), RGB(0, 0, 0)) << i;
        EXPECT_EQ(at(10, i), kWhite) << i;  // right and bottom edges are exclusive
        EXPECT_EQ(at(i, 10), kWhite) << i;
    }
    // The brush fills only what the frame leaves free, rows and columns 1 to 8.
    for (int y = 1; y < 9; ++y)
        for (int x = 1; x < 9; ++x) ASSERT_EQ(at(x, y), RGB(255, 0, 0)) << x << "," << y;
}

TEST_F(ImageDC, RectangleOnAFreshDCFillsWhiteOverWhatWasThere) {
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(dc, blue);
    // Without a pen the blue ground has no black outline of its own that could be mistaken for the
    // frame drawn later.
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 0, 0, 30, 30);
    SelectObject(dc, old);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(blue);
    // The frame of the plot: default pen and brush, the inside cleared to white.
    Rectangle(dc, 5, 5, 20, 20);
    EXPECT_EQ(at(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(at(12, 12), kWhite);
    // The frame's last column is 19, so column 20 must keep the blue ground.
    EXPECT_EQ(at(20, 12), RGB(0, 0, 255));
}

TEST_F(ImageDC, RectangleWithNullBrushKeepsTheInsideAndNullPenFillsOnePixelLess) {
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ oldBrush = SelectObject(dc, blue);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    // With no pen the fill covers 0 to 8 instead of 0 to 9, so row 9 and column 9 stay white.
    Rectangle(dc, 0, 0, 10, 10);
    EXPECT_EQ(at(8, 8), RGB(0, 0, 255));
    EXPECT_EQ(at(9, 5), kWhite);
    EXPECT_EQ(at(5, 9), kWhite);
    SelectObject(dc, oldPen);
    // The old pen is back and only the brush is null, so this draws a frame on rows and columns 2
    // to 7 over the blue square and must leave its inside blue.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 2, 2, 8, 8);
    EXPECT_EQ(at(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(at(5, 5), RGB(0, 0, 255));
    SelectObject(dc, oldBrush);
    DeleteObject(blue);
}

TEST_F(ImageDC, EllipseFitsItsBoxExclusiveOfRightAndBottom) {
    struct Box {
        int l, t, r, b;
    };
    for (const Box box : {Box{0, 0, 10, 10}, Box{20, 5, 41, 16}, Box{3, 30, 9, 36}}) {
        SCOPED_TRACE(box.l);
        testing_hooks::deleteImageDC(dc);
        dc = testing_hooks::createImageDC(64, 48);
        HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        HGDIOBJ old = SelectObject(dc, green);
        EXPECT_TRUE(Ellipse(dc, box.l, box.t, box.r, box.b));
        SelectObject(dc, old);
        DeleteObject(green);
        const PixelSet ink = inked();
        ASSERT_FALSE(ink.empty());
        // The start values lie outside the image on the far side, so the first inked pixel
        // replaces all four.
        int minX = 1000, minY = 1000, maxX = -1, maxY = -1;
        for (const Pixel& p : ink) {
            minX = std::min(minX, p.first), maxX = std::max(maxX, p.first);
            minY = std::min(minY, p.second), maxY = std::max(maxY, p.second);
        }
        // For the box 20, 5, 41, 16 the ink must span columns 20 to 40 and rows 5 to 15, reaching
        // all four sides without passing them.
        EXPECT_EQ(minX, box.l);
        EXPECT_EQ(maxX, box.r - 1);
        EXPECT_EQ(minY, box.t);
        EXPECT_EQ(maxY, box.b - 1);
        EXPECT_EQ(at(box.l, box.t), kWhite);  // corners stay clear
        EXPECT_EQ(at((box.l + box.r) / 2, (box.t + box.b) / 2), RGB(0, 255, 0));
    }
}

TEST_F(ImageDC, EllipseOutlineIsClosedSymmetricAndHoldsTheFill) {
    struct Box {
        int l, t, r, b;
    };
    // Besides round and odd-sized boxes, these include ones only two pixels high or wide, one that
    // fills the whole image, and one of 2 by 2 pixels.
    const Box boxes[] = {{2, 2, 18, 18}, {2, 2, 17, 18}, {1, 3, 61, 5},   {30, 0, 32, 48},
                         {5, 5, 8, 8},   {0, 0, 64, 48}, {10, 10, 12, 12}};
    for (const Box box : boxes) {
        SCOPED_TRACE(testing::Message() << box.l << "," << box.t << "," << box.r << "," << box.b);
        testing_hooks::deleteImageDC(dc);
        dc = testing_hooks::createImageDC(64, 48);
        HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        HGDIOBJ old = SelectObject(dc, green);
        Ellipse(dc, box.l, box.t, box.r, box.b);
        SelectObject(dc, old);
        DeleteObject(green);
        const auto image = testing_hooks::imagePixels(dc);
        // Reads positions off the image as white, so the neighbour checks below can step past the
        // edge. The box that fills the image needs this, as its outline lies on row 0 and column
        // 0.
        auto colour = [&](int x, int y) {
            return x < 0 || y < 0 || x >= 64 || y >= 48 ? kWhite : image.at(x, y);
        };
        int minX = 99, maxX = -1, minY = 99, maxY = -1;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const COLORREF c = colour(x, y);
                if (c == kWhite) continue;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
                // Mirror images across both axes of the box.
                ASSERT_EQ(colour(box.l + box.r - 1 - x, y), c) << x << "," << y;
                ASSERT_EQ(colour(x, box.t + box.b - 1 - y), c) << x << "," << y;
                if (c == RGB(0, 255, 0)) {
                    // The fill never touches the outside: all four neighbours are drawn.
                    for (auto [nx, ny] :
                         {Pixel{x - 1, y}, Pixel{x + 1, y}, Pixel{x, y - 1}, Pixel{x, y + 1}})
                        ASSERT_NE(colour(nx, ny), kWhite) << x << "," << y;
                } else {
                    // Only white, the green fill and the black outline may occur, with no blended
                    // colours, because the default pen is sharp.
                    ASSERT_EQ(c, RGB(0, 0, 0));
                    // The outline is closed: each outline pixel has two outline neighbours.
                    int neighbours = 0;
                    // Visits the 3 by 3 block around the pixel and skips the pixel itself, so
                    // diagonal neighbours count too.
                    for (int ny = y - 1; ny <= y + 1; ++ny)
                        for (int nx = x - 1; nx <= x + 1; ++nx)
                            neighbours += (nx != x || ny != y) && colour(nx, ny) == RGB(0, 0, 0);
                    ASSERT_GE(neighbours, 2) << x << "," << y;
                }
            }
        EXPECT_EQ(minX, box.l);
        EXPECT_EQ(maxX, box.r - 1);
        EXPECT_EQ(minY, box.t);
        EXPECT_EQ(maxY, box.b - 1);
    }
}

TEST_F(ImageDC, EmptyBoxesDrawNothing) {
    // A box without width or height is a successful call that draws nothing, not even an outline.
    EXPECT_TRUE(Rectangle(dc, 5, 5, 5, 20));
    EXPECT_TRUE(Ellipse(dc, 10, 10, 10, 10));  // a data marker of size 0
    EXPECT_TRUE(inked().empty());
}

TEST_F(ImageDC, ShapesFarOutsideDoNotHangOrDraw) {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    // This ellipse is only six columns wide, but lies wholly off the left side.
    EXPECT_TRUE(Ellipse(dc, -2147483647 - 1, 10, -2147483647 + 5, 20));
    // The width of this box is 4294967295, more than a 32-bit int can hold.
    EXPECT_TRUE(Rectangle(dc, -2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647));
    // The huge rectangle's edges are all off the image; its fill is the default white.
    EXPECT_TRUE(inked().empty());
}

// A smooth pen shades the pixels along a slanted line instead of stepping; along a row or a
// column it fills the very pixels a sharp pen does, so axis-parallel edges stay crisp.
TEST_F(ImageDC, SmoothPensShadeSlantedLinesAndKeepStraightOnesOnTheirPixels) {
    // Gathers the distinct colours among the inked pixels: a sharp line yields exactly one, a
    // shaded line several.
    auto shades = [&] {
        std::set<COLORREF> colours;
        for (const Pixel& p : inked()) colours.insert(at(p.first, p.second));
        return colours;
    };
    HPEN smooth = CreatePen(PS_SOLID | PS_SMOOTH, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, smooth);
    MoveToEx(dc, 10, 20, nullptr);
    LineTo(dc, 30, 20);
    // The very pixels of the sharp line, in full colour.
    EXPECT_EQ(inked(), row(20, 10, 29));
    EXPECT_EQ(shades(), std::set<COLORREF>{RGB(0, 0, 0)});

    freshImage();
    SelectObject(dc, smooth);
    const POINT slanted[] = {{5, 5}, {50, 20}};
    Polyline(dc, slanted, 2);
    EXPECT_GT(shades().size(), 3u) << "a slanted line in several shades";

    freshImage();
    HPEN sharp = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    // The old handle is taken anew because the DC was replaced. The smooth pen is not selected in
    // this one, so it can be deleted at the end without being swapped out first.
    old = SelectObject(dc, sharp);
    Polyline(dc, slanted, 2);
    EXPECT_EQ(shades(), std::set<COLORREF>{RGB(0, 0, 0)}) << "the sharp pen only in black";
    SelectObject(dc, old);
    DeleteObject(sharp);
    DeleteObject(smooth);
}

TEST_F(ImageDC, WideSmoothLinesShadeTheirEdgesAndStayWithinTheirWidth) {
    HPEN smooth = CreatePen(PS_SOLID | PS_SMOOTH, 3, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, smooth);
    MoveToEx(dc, 10, 20, nullptr);
    LineTo(dc, 40, 20);
    // A width of 3 is centred on the line, giving rows 19 to 21. The end is left out here as well,
    // so each row stops at column 39.
    EXPECT_EQ(inked(), [] {
        PixelSet band = row(19, 10, 39);
        for (const Pixel& p : row(20, 10, 39)) band.insert(p);
        for (const Pixel& p : row(21, 10, 39)) band.insert(p);
        return band;
    }()) << "three rows about the line's own";

    freshImage();
    SelectObject(dc, smooth);
    const POINT steep[] = {{30, 2}, {36, 44}};
    Polyline(dc, steep, 2);
    int grey = 0, widest = 0;
    // Skips the first and last rows of the line, where its ends would alter the width.
    for (int y = 4; y < 42; ++y) {
        int inkedInRow = 0;
        for (int x = 0; x < 64; ++x) {
            COLORREF c = at(x, y);
            inkedInRow += c != kWhite;
            // Grey here means neither white nor full black, which only shading at the edges
            // produces.
            grey += c != kWhite && c != RGB(0, 0, 0);
        }
        widest = std::max(widest, inkedInRow);
    }
    EXPECT_GT(grey, 20) << "shaded edges";
    // The line moves 6 columns over 42 rows, so a row cuts it at about 3.03 pixels. Partly covered
    // pixels on both sides can bring that to 5.
    EXPECT_LE(widest, 5) << "about three pixels across";
    // A segment from far outside the image is cut to it and drawn quickly.
    const POINT far[] = {{-2000000000, 24}, {2000000000, 24}};
    // Drawn on the same image as the steep line, which does not come near column 0, so the ink
    // checked at (0,24) can only come from this segment. Its length of 4000000000 columns exceeds
    // a 32-bit int.
    Polyline(dc, far, 2);
    EXPECT_EQ(at(0, 24), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteObject(smooth);
}

TEST_F(ImageDC, SmoothOutlinesOfShapesStayInTheirBox) {
    HPEN smooth = CreatePen(PS_SOLID | PS_SMOOTH, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, smooth);
    ASSERT_TRUE(Rectangle(dc, 10, 10, 20, 16));
    // The box 10, 10, 20, 16 has its edges on rows 10 and 15 and columns 10 and 19. The default
    // white fill is invisible to inked(), so the outline alone is compared.
    PixelSet outline = row(10, 10, 19);
    for (const Pixel& p : row(15, 10, 19)) outline.insert(p);
    for (const Pixel& p : column(10, 10, 15)) outline.insert(p);
    for (const Pixel& p : column(19, 10, 15)) outline.insert(p);
    EXPECT_EQ(inked(), outline) << "a rectangle's edges on whole pixels";

    freshImage();
    old = SelectObject(dc, smooth);
    ASSERT_TRUE(Ellipse(dc, 30, 10, 50, 30));
    int minX = 64, maxX = -1, grey = 0;
    for (const Pixel& p : inked()) {
        minX = std::min(minX, p.first);
        maxX = std::max(maxX, p.first);
        COLORREF c = at(p.first, p.second);
        grey += c != RGB(0, 0, 0);
    }
    // The box covers columns 30 to 49. The shading of the round outline may spill one column to
    // either side, unlike the straight edges above.
    EXPECT_GE(minX, 29);
    EXPECT_LE(maxX, 50);
    EXPECT_GT(grey, 10) << "the round outline is shaded";
    SelectObject(dc, old);
    DeleteObject(smooth);
}

}  // namespace
