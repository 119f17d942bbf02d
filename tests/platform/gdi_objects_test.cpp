// SelectObject, DeleteObject and the stock objects on real DCs.
#include <gtest/gtest.h>

#include "platform/testing.h"

namespace {

class Objects : public ::testing::Test {
  protected:
    void SetUp() override { dc = testing_hooks::createImageDC(40, 30); }
    void TearDown() override { testing_hooks::deleteImageDC(dc); }
    HDC dc = nullptr;
};

TEST_F(Objects, FreshDCHoldsTheDefaultsAndSelectObjectReturnsThePreviousOfEachKind) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HPEN pen2 = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    LOGFONTA lf{};
    lf.lfHeight = -12;
    HFONT font = CreateFontIndirectA(&lf);

    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(dc, pen2), pen);  // kinds are kept apart
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen2);
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), brush);
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), font);
    for (HGDIOBJ object : {HGDIOBJ(pen), HGDIOBJ(pen2), HGDIOBJ(brush), HGDIOBJ(font)})
        EXPECT_TRUE(DeleteObject(object));
}

TEST_F(Objects, EveryStockObjectTheProgramUsesExists) {
    for (int index : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, WHITE_PEN, NULL_PEN,
                      DEFAULT_GUI_FONT, SYSTEM_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT}) {
        HGDIOBJ object = GetStockObject(index);
        ASSERT_NE(object, nullptr) << index;
        EXPECT_EQ(GetStockObject(index), object);  // always the same object
        HGDIOBJ previous = SelectObject(dc, object);
        EXPECT_NE(previous, nullptr) << index;
        SelectObject(dc, previous);
        EXPECT_TRUE(DeleteObject(object));  // ignored for stock objects
        EXPECT_EQ(SelectObject(dc, object), previous) << "still usable: " << index;
        SelectObject(dc, previous);
    }
    EXPECT_EQ(GetStockObject(9999), nullptr);
    TEXTMETRICA tm{};
    SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(tm.tmAveCharWidth, tm.tmMaxCharWidth);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
}

TEST_F(Objects, BadHandlesAreRefusedAndLeaveTheSelectionAlone) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    ASSERT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(SelectObject(dc, pen), nullptr);
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    EXPECT_FALSE(DeleteObject(nullptr));
    MoveToEx(dc, 0, 5, nullptr);
    LineTo(dc, 10, 5);
    EXPECT_EQ(testing_hooks::imagePixel(dc, 3, 5), RGB(0, 0, 0));  // still the black pen
}

TEST_F(Objects, ObjectDeletedWhileSelectedStaysUsableUntilDeselected) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    EXPECT_TRUE(DeleteObject(pen));
    MoveToEx(dc, 0, 5, nullptr);
    LineTo(dc, 10, 5);  // must not touch freed memory
    EXPECT_EQ(testing_hooks::imagePixel(dc, 3, 5), RGB(255, 0, 0));
    EXPECT_EQ(SelectObject(dc, old), pen);
    EXPECT_EQ(SelectObject(dc, pen), nullptr);  // gone now
    EXPECT_FALSE(DeleteObject(pen));
}

TEST_F(Objects, ObjectsOutliveTheDCsTheyWereSelectedInto) {
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    HDC other = testing_hooks::createImageDC(10, 10);
    SelectObject(other, brush);
    testing_hooks::deleteImageDC(other);
    SelectObject(dc, brush);
    Rectangle(dc, 0, 0, 10, 10);
    EXPECT_EQ(testing_hooks::imagePixel(dc, 5, 5), RGB(0, 255, 0));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(brush));
}

}  // namespace
