// Drawing on an image with a device pixel ratio of 2, as a HiDPI window's backing image is: the
// GDI calls work in logical pixels, one-pixel lines are a logical pixel wide and placed at the
// image's own resolution, text is drawn at that resolution, and a window at ratio 1 keeps its
// image pixel for pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "platform/qt/gdi/device_context.h"
#include "platform/qt/windows/window_handles.h"

namespace {

QImage whiteImage(int width, int height, qreal ratio) {
    QImage image = qtplatform::newClientImage(QSize(width, height), ratio);
    image.fill(Qt::white);
    return image;
}

bool black(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); }

// The bounding box of the pixels that are not white.
QRect inked(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    return box;
}

TEST(HiDpi, AClientImageHasTheLogicalSizeAndTwiceThePixels) {
    QImage image = whiteImage(200, 100, 2);
    EXPECT_EQ(image.size(), QSize(400, 200));
    EXPECT_EQ(qtplatform::clientImageSize(image), QSize(200, 100));
    EXPECT_EQ(qtplatform::newClientImage(QSize(200, 100), 1).size(), QSize(200, 100)) << "ratio 1 as before";
    HDC dc = qtplatform::createDeviceContext(&image);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 200) << "the layout sees logical pixels";
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 100);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    qtplatform::releaseDeviceContext(dc);
}

TEST(HiDpi, AOnePixelLineIsALogicalPixelWideAndStepsByImagePixels) {
    QImage image = whiteImage(200, 100, 2);
    HDC dc = qtplatform::createDeviceContext(&image);
    ASSERT_NE(dc, nullptr);
    MoveToEx(dc, 10, 20, nullptr);
    LineTo(dc, 50, 20);  // a row: logical pixels 10 .. 49 of row 20
    POINT slope[] = {{0, 40}, {80, 80}};  // one row down every two columns
    Polyline(dc, slope, 2);
    Rectangle(dc, 120, 10, 150, 30);  // its outline: logical pixels 120 .. 149, 10 .. 29
    qtplatform::releaseDeviceContext(dc);

    for (int x = 20; x < 100; ++x) {
        EXPECT_TRUE(black(image, x, 40) && black(image, x, 41)) << "the row covers its logical pixel, column " << x;
        EXPECT_FALSE(black(image, x, 39) || black(image, x, 42)) << "and no more, column " << x;
    }
    EXPECT_FALSE(black(image, 19, 40)) << "it starts at its first pixel";
    EXPECT_FALSE(black(image, 102, 40)) << "it leaves out its end";

    // The slope's top edge in image columns 0 .. 159: scaled up from a 1x line it would step every
    // four columns by two rows; placed at the image's resolution, every two columns by one.
    std::set<int> tops;
    for (int x = 0; x < 160; ++x) {
        int y = 60;  // below the row
        while (y < image.height() && !black(image, x, y)) ++y;
        ASSERT_LT(y, image.height()) << "column " << x;
        tops.insert(y);
        int thickness = 0;
        while (y + thickness < image.height() && black(image, x, y + thickness)) ++thickness;
        EXPECT_GE(thickness, 2) << "two image pixels thick, column " << x;
        EXPECT_LE(thickness, 3) << "column " << x;
    }
    EXPECT_GE(tops.size(), 75u) << "one step every two image columns";

    // The rectangle's outline is the 1x outline, each pixel a block of 2 x 2.
    EXPECT_TRUE(black(image, 240, 20) && black(image, 241, 21) && black(image, 299, 59));
    EXPECT_FALSE(black(image, 239, 20) || black(image, 300, 59) || black(image, 242, 22));
}

TEST(HiDpi, TextIsDrawnAtTheImagesResolutionWhereTheLayoutPutsIt) {
    LOGFONTA record{};
    record.lfHeight = 20;
    snprintf(record.lfFaceName, sizeof record.lfFaceName, "%s", "Courier New");
    record.lfPitchAndFamily = FF_MODERN | FIXED_PITCH;
    QImage images[2] = {whiteImage(120, 40, 1), whiteImage(120, 40, 2)};
    SIZE extents[2];
    for (int i = 0; i < 2; ++i) {
        HDC dc = qtplatform::createDeviceContext(&images[i]);
        ASSERT_NE(dc, nullptr);
        HFONT font = CreateFontIndirectA(&record);
        HGDIOBJ previous = SelectObject(dc, font);
        TextOutA(dc, 10, 8, "Sharp 2x", 8);
        GetTextExtentPoint32A(dc, "Sharp 2x", 8, &extents[i]);
        SelectObject(dc, previous);
        DeleteObject(font);
        qtplatform::releaseDeviceContext(dc);
    }
    EXPECT_EQ(extents[1].cx, extents[0].cx) << "the same metrics, so the same layout";
    EXPECT_EQ(extents[1].cy, extents[0].cy);
    const QRect one = inked(images[0]), two = inked(images[1]);
    ASSERT_FALSE(one.isEmpty());
    EXPECT_NEAR(two.left() / 2.0, one.left(), 1.5) << "the text sits where it sits at 1x";
    EXPECT_NEAR(two.right() / 2.0, one.right(), 1.5);
    EXPECT_NEAR(two.top() / 2.0, one.top(), 1.5);
    EXPECT_NEAR(two.bottom() / 2.0, one.bottom(), 1.5);
    // Not the 1x picture made larger: that one has every pixel twice in each direction.
    const QImage enlarged = images[0].scaled(images[0].size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int differing = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 240; ++x) differing += images[1].pixel(x, y) != enlarged.pixel(x, y);
    EXPECT_GT(differing, 200) << "glyphs with image-pixel detail";
}

}  // namespace
