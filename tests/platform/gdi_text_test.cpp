// Fonts, text metrics and text output on image DCs, with the real fonts.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/testing.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGray = RGB(128, 128, 128);

LOGFONTA logfont(int height, int weight = FW_BOLD, BYTE pitchAndFamily = FF_MODERN | DEFAULT_PITCH,
                 int escapement = 0) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfPitchAndFamily = pitchAndFamily;
    lf.lfEscapement = escapement;
    lf.lfOrientation = escapement;
    return lf;
}

// A DC with a font of its own selected; the font is freed with the fixture.
class TextDC : public ::testing::Test {
  protected:
    void TearDown() override {
        if (font) {
            SelectObject(dc, previousFont);
            DeleteObject(font);
        }
        testing_hooks::deleteImageDC(dc);
    }
    void open(int width, int height, int dpi = 96) {
        dc = testing_hooks::createImageDC(width, height, dpi);
        ASSERT_NE(dc, nullptr);
    }
    void useFont(const LOGFONTA& lf) {
        font = CreateFontIndirectA(&lf);
        ASSERT_NE(font, nullptr);
        previousFont = SelectObject(dc, font);
    }
    TEXTMETRICA metrics() {
        TEXTMETRICA tm{};
        EXPECT_TRUE(GetTextMetricsA(dc, &tm));
        return tm;
    }
    SIZE extent(const char* text) {
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &size));
        return size;
    }
    void fillGray(int width, int height) {
        HBRUSH gray = CreateSolidBrush(kGray);
        HGDIOBJ oldBrush = SelectObject(dc, gray);
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        Rectangle(dc, 0, 0, width + 1, height + 1);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(gray);
    }
    // The bounding box of pixels that are neither white nor gray (the glyphs).
    QRect inkBox() const {
        const auto image = testing_hooks::imagePixels(dc);
        QRect box;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.at(x, y) != kWhite && image.at(x, y) != kGray) box |= QRect(x, y, 1, 1);
        return box;
    }
    COLORREF at(int x, int y) const { return testing_hooks::imagePixel(dc, x, y); }

    HDC dc = nullptr;
    HFONT font = nullptr;
    HGDIOBJ previousFont = nullptr;
};

struct HeightCase {
    const char* name;
    LOGFONTA lf;
};

TEST_F(TextDC, NegativeHeightIsTheCharacterHeightWithoutInternalLeading) {
    open(100, 100);
    const HeightCase cases[] = {
        {"modern bold 20", logfont(-20)},
        {"modern bold 26", logfont(-26)},
        {"modern normal 10", logfont(-10, FW_NORMAL)},
        {"swiss 20", logfont(-20, FW_NORMAL, FF_SWISS)},
        {"roman 33", logfont(-33, FW_NORMAL, FF_ROMAN)},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        HFONT f = CreateFontIndirectA(&c.lf);
        HGDIOBJ old = SelectObject(dc, f);
        const TEXTMETRICA tm = metrics();
        EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, -c.lf.lfHeight, 1);
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        EXPECT_GT(tm.tmInternalLeading, 0);
        SelectObject(dc, old);
        DeleteObject(f);
    }
}

TEST_F(TextDC, PositiveHeightIsTheCellHeight) {
    open(100, 100);
    useFont(logfont(24));
    EXPECT_NEAR(metrics().tmHeight, 24, 1);
}

TEST_F(TextDC, ModernFontsAreFixedPitchAndBoldIsHeavier) {
    open(200, 60);
    useFont(logfont(-20));
    EXPECT_EQ(extent("iiii").cx, extent("WWWW").cx);
    const TEXTMETRICA tm = metrics();
    EXPECT_EQ(tm.tmAveCharWidth, tm.tmMaxCharWidth);
    EXPECT_EQ(extent("abcd").cx, 4 * tm.tmAveCharWidth);
    EXPECT_EQ(extent("abcd").cy, tm.tmHeight);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);

    HFONT swiss = CreateFontIndirectA(&(const LOGFONTA&)logfont(-20, FW_NORMAL, FF_SWISS));
    SelectObject(dc, swiss);
    EXPECT_LT(extent("iiii").cx, extent("WWWW").cx);
    SelectObject(dc, font);
    DeleteObject(swiss);
}

TEST_F(TextDC, PixelSizesAreDevicePixelsOnHighResolutionDevicesAndDefaultsGrow) {
    open(100, 100, 600);
    useFont(logfont(-20));
    const TEXTMETRICA sized = metrics();
    EXPECT_NEAR(sized.tmHeight - sized.tmInternalLeading, 20, 1);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 600);

    // lfHeight 0 and the stock fonts stay readable: their size follows the resolution.
    HFONT byDefault = CreateFontIndirectA(&(const LOGFONTA&)logfont(0));
    SelectObject(dc, byDefault);
    const int atHighDpi = metrics().tmHeight;
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    const int systemAtHighDpi = metrics().tmHeight;
    HDC screen = testing_hooks::createImageDC(100, 100, 96);
    SelectObject(screen, byDefault);
    TEXTMETRICA tm{};
    GetTextMetricsA(screen, &tm);
    EXPECT_GE(tm.tmHeight, 12);
    EXPECT_LE(tm.tmHeight, 20);
    EXPECT_NEAR(atHighDpi, tm.tmHeight * 600.0 / 96.0, tm.tmHeight * 0.15 * 6.25);
    SelectObject(screen, GetStockObject(SYSTEM_FONT));
    GetTextMetricsA(screen, &tm);
    EXPECT_NEAR(systemAtHighDpi, tm.tmHeight * 600.0 / 96.0, tm.tmHeight * 0.15 * 6.25);
    testing_hooks::deleteImageDC(screen);
    SelectObject(dc, font);
    DeleteObject(byDefault);
}

TEST_F(TextDC, TextOutAnchorsTheTopLeftCornerOnAnOpaqueWhiteCell) {
    open(200, 80);
    fillGray(200, 80);
    useFont(logfont(-20));
    const TEXTMETRICA tm = metrics();
    const SIZE size = extent("k2=0");
    EXPECT_TRUE(TextOutA(dc, 30, 20, "k2=0", 4));
    const QRect cell(30, 20, size.cx, tm.tmHeight);
    const QRect ink = inkBox();
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(cell.contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // Glyph tops start below the internal leading, not above the anchor.
    EXPECT_GE(ink.top(), 20);
    EXPECT_LE(ink.top(), 20 + tm.tmInternalLeading + 3);
    EXPECT_LE(ink.left(), 30 + 3);
    // The whole cell was cleared to white; just outside it is still gray.
    EXPECT_EQ(at(30, 20), kWhite);
    EXPECT_EQ(at(30 + size.cx - 1, 20 + tm.tmHeight - 1), kWhite);
    EXPECT_EQ(at(29, 25), kGray);
    EXPECT_EQ(at(30 + size.cx, 25), kGray);
    EXPECT_EQ(at(35, 19), kGray);
    EXPECT_EQ(at(35, 20 + tm.tmHeight), kGray);
    // Default text colour: black.
    int black = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) black += at(x, y) == RGB(0, 0, 0);
    EXPECT_GT(black, 10);
}

TEST_F(TextDC, TransparentModeAndTextColour) {
    open(200, 80);
    fillGray(200, 80);
    useFont(logfont(-20));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetTextColor(dc, RGB(255, 0, 0)), RGB(0, 0, 0));
    EXPECT_EQ(SetBkColor(dc, RGB(0, 0, 255)), kWhite);
    TextOutA(dc, 10, 10, "WWW", 3);
    const QRect ink = inkBox();
    ASSERT_FALSE(ink.isNull());
    int red = 0, white = 0, blue = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) {
            red += at(x, y) == RGB(255, 0, 0);
            white += at(x, y) == kWhite;
            blue += at(x, y) == RGB(0, 0, 255);
        }
    EXPECT_GT(red, 10);
    EXPECT_EQ(white, 0);
    EXPECT_EQ(blue, 0);
    EXPECT_EQ(at(10, 10), kGray);  // no cell fill
    // Opaque again: the cell takes the background colour.
    SetBkMode(dc, OPAQUE);
    TextOutA(dc, 10, 40, "W", 1);
    EXPECT_EQ(at(10, 40), RGB(0, 0, 255));
}

TEST_F(TextDC, RotatedFontReadsUpwardFromItsReferencePoint) {
    open(120, 240);
    fillGray(120, 240);
    useFont(logfont(-20, FW_BOLD, FF_MODERN, 900));
    const TEXTMETRICA tm = metrics();
    const SIZE size = extent("Y Axis");
    ASSERT_TRUE(TextOutA(dc, 40, 200, "Y Axis", 6));
    const QRect ink = inkBox();
    ASSERT_FALSE(ink.isNull());
    // The text runs up from (40, 200) and its cell lies right of the reference column.
    EXPECT_GE(ink.left(), 40);
    EXPECT_LE(ink.right(), 40 + tm.tmHeight);
    EXPECT_LE(ink.bottom(), 200);
    EXPECT_GE(ink.top(), 200 - size.cx);
    EXPECT_GT(ink.height(), 3 * ink.width());
    EXPECT_EQ(at(42, 198), kWhite);  // opaque cell, rotated with the text
    EXPECT_EQ(at(42, 202), kGray);   // nothing below the reference point
    EXPECT_EQ(at(38, 150), kGray);   // nothing left of it
}

TEST_F(TextDC, TabbedTextOutExpandsTabsAndReturnsTheExtent) {
    open(400, 60);
    useFont(logfont(-16));
    const TEXTMETRICA tm = metrics();
    const int w = tm.tmAveCharWidth;
    struct Case {
        const char* name;
        const char* text;
        int tabCount;
        std::vector<int> stops;
        int x, origin;
        int width;
    };
    const Case cases[] = {
        {"no tabs", "abc", 0, {}, 10, 10, 3 * w},
        {"default every 8 widths", "a\tb", 0, {}, 10, 10, 8 * w + w},
        {"one distance", "a\tb\tc", 1, {60}, 10, 10, 120 + w},
        {"origin left of x", "ab\tc", 1, {60}, 20, 5, 60 - 15 + w},
        {"listed stops", "a\tb\tc", 2, {30, 100}, 0, 0, 100 + w},
        {"two tabs in a row", "\t\tx", 1, {50}, 0, 0, 100 + w},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LONG result =
            TabbedTextOutA(dc, c.x, 20, c.text, int(std::strlen(c.text)), c.tabCount,
                           c.stops.empty() ? nullptr : c.stops.data(), c.origin);
        EXPECT_EQ(LOWORD(result), c.width);
        EXPECT_EQ(HIWORD(result), tm.tmHeight);
    }
}

TEST_F(TextDC, TabbedTextLandsAtTheTabStop) {
    open(300, 60);
    fillGray(300, 60);
    useFont(logfont(-16));
    const int stop = 100;
    TabbedTextOutA(dc, 10, 10, "\tW", 2, 1, &stop, 10);
    const QRect ink = inkBox();
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.left(), 110);
    EXPECT_LE(ink.left(), 113);
    EXPECT_EQ(at(12, 12), kWhite);  // the tab's gap is part of the opaque cell
}

TEST_F(TextDC, ControlCharactersMeasureAndDrawAsBlanks) {
    open(200, 60);
    useFont(logfont(-16));
    EXPECT_EQ(extent("a\nb").cx, extent("a b").cx);
    EXPECT_TRUE(TextOutA(dc, 0, 0, "a\nb", 3));
    EXPECT_TRUE(TextOutA(dc, 0, 0, "", 0));
    EXPECT_FALSE(TextOutA(dc, 0, 0, nullptr, 3));
}

}  // namespace
