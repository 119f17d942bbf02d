// Device contexts on Qt paint devices: sizes, printer pages, and DCs sharing a device.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegion>
#include <QTemporaryDir>

#include "platform/qt/gdi/device_context.h"
#include "platform/testing.h"

namespace {

// Runs GDI calls against device contexts opened on Qt images and on a printer, then reads back the
// reported sizes, the pixels or the PDF bytes to see what reached the device. The tests that draw
// on an image keep one order of calls: open a DC on a QImage they own, select pens and draw,
// release the DC, and only then examine the image. The printer test uses a deferred DC instead,
// which answers size and font queries first and is drawn on between beginPainting and endPainting,
// page by page.
TEST(DeviceCaps, SizesAndResolutionAreTheImages) {
    struct Case {
        int width, height, dpi;
    };
    for (const Case c : {Case{1280, 960, 96}, Case{17, 3, 96}, Case{800, 600, 600}}) {
        HDC dc = testing_hooks::createImageDC(c.width, c.height, c.dpi);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.width);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.height);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), c.dpi);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), c.dpi);
        EXPECT_EQ(GetDeviceCaps(dc, 12345), 0);
        testing_hooks::deleteImageDC(dc);
    }
    // A width of 0 yields no DC at all, so there is nothing to delete here.
    EXPECT_EQ(testing_hooks::createImageDC(0, 10), nullptr);
}

TEST(DeviceContext, DrawsOnAnImageOwnedByTheCaller) {
    QImage image(50, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    HDC dc = qtplatform::createDeviceContext(&image);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(qtplatform::deviceSize(dc), QSize(50, 40));
    MoveToEx(dc, 0, 10, nullptr);
    LineTo(dc, 20, 10);
    qtplatform::releaseDeviceContext(dc);
    // The line covers columns 0 to 19 of row 10. Column 5 lies on it, while column 20 is its end
    // point, which LineTo leaves out.
    EXPECT_EQ(image.pixel(5, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(20, 10), qRgb(255, 255, 255));
}

TEST(DeviceContext, TwoDCsOnOneImageAtOnceBothDraw) {
    // A paint nested inside another one (from a message box) opens a second DC on the image.
    QImage image(50, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    HDC outer = qtplatform::createDeviceContext(&image);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(outer, red);
    // The outer DC stays open with its red pen selected while this one opens, draws and closes.
    HDC inner = qtplatform::createDeviceContext(&image);
    ASSERT_NE(inner, nullptr);
    MoveToEx(inner, 0, 5, nullptr);
    LineTo(inner, 10, 5);  // the inner DC has its own, default pen
    qtplatform::releaseDeviceContext(inner);
    // The outer DC has to go on drawing after the inner one is released, and still in red.
    MoveToEx(outer, 0, 8, nullptr);
    LineTo(outer, 10, 8);
    qtplatform::releaseDeviceContext(outer);
    // The pen was never deselected, so it may only be deleted once the DC that held it is gone.
    DeleteObject(red);
    EXPECT_EQ(image.pixel(3, 5), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(3, 8), qRgb(255, 0, 0));
}

TEST(DeviceContext, OwnPainterUseDoesNotConfuseTheSelectedPen) {
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    HDC dc = qtplatform::createDeviceContext(&image);
    HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    SelectObject(dc, blue);
    MoveToEx(dc, 0, 2, nullptr);
    LineTo(dc, 10, 2);
    QPainter* painter = qtplatform::painterOf(dc);
    ASSERT_NE(painter, nullptr);
    // Changes the painter's pen without the DC being told. The next LineTo must still come out in
    // the selected blue, not in green.
    painter->setPen(Qt::green);
    painter->drawPoint(20, 20);
    // Starts at (10,2), where the last LineTo left the current position, and so fills rows 2 to 11
    // of column 10. The check at (10,8) falls on this line alone.
    LineTo(dc, 10, 12);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(blue);
    qtplatform::releaseDeviceContext(dc);
    EXPECT_EQ(image.pixel(10, 8), qRgb(0, 0, 255));
}

TEST(DeviceContext, LinesLandOnTheSamePixelsOnEveryImageFormatAndUnderAClip) {
    // Plain 32-bit images are written directly; other formats and clipped painters go
    // through Qt. Both must give the Win32 pixels.
    struct Case {
        const char* name;
        QImage::Format format;
        bool clipped;
        bool twoPartClip;  // a clip of two rectangles, which only the painter can follow
    };
    const Case cases[] = {
        {"rgb32", QImage::Format_RGB32, false, false},
        {"argb32 premultiplied", QImage::Format_ARGB32_Premultiplied, false, false},
        {"rgb16", QImage::Format_RGB16, false, false},
        {"rgb32 clipped", QImage::Format_RGB32, true, false},
        {"rgb32 clipped in two parts", QImage::Format_RGB32, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(40, 30, c.format);
        image.fill(Qt::white);
        HDC dc = qtplatform::createDeviceContext(&image);
        // This clip keeps columns 0 to 24, so the first segment, which starts at column 30, shows
        // from column 24 leftward.
        if (c.clipped && !c.twoPartClip)
            qtplatform::painterOf(dc)->setClipRect(QRect(0, 0, 25, 30));
        // The two parts differ in width: rows 0 to 9 keep columns 0 to 24, rows 10 to 29 keep
        // columns 0 to 19. Row 5 is therefore cut at the same column as with the single rectangle,
        // and one formula serves both cases.
        if (c.twoPartClip)
            qtplatform::painterOf(dc)->setClipRegion(QRegion(0, 0, 25, 10) +
                                                     QRegion(0, 10, 20, 20));
        const POINT points[] = {{30, 5}, {2, 5}, {2, 20}, {12, 25}};
        Polyline(dc, points, 4);
        qtplatform::releaseDeviceContext(dc);
        for (int x = 0; x < 40; ++x) {
            const bool drawn =
                x >= 2 && x <= 30 && !(c.clipped && x >= 25);  // (2,5) starts the next segment
            EXPECT_EQ(image.pixel(x, 5) == qRgb(0, 0, 0), drawn) << x;
        }
        for (int y = 5; y < 20; ++y) EXPECT_EQ(image.pixel(2, y), qRgb(0, 0, 0)) << y;
        // The last segment: from (2,20) half a row per column down to (12,25), end left out.
        EXPECT_EQ(image.pixel(2, 20), qRgb(0, 0, 0));
        // At the last step, 9 of 10, the ideal row is 20 + 4.5, and the half goes away from the
        // start, to 25.
        EXPECT_EQ(image.pixel(11, 25), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(12, 25), qRgb(255, 255, 255));
    }
}

TEST(DeviceContext, PrinterPagesFollowStartPageAndEndPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("pages.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    HDC dc = qtplatform::createDeferredDeviceContext(&printer);
    ASSERT_NE(dc, nullptr);
    // Before painting begins (between the print dialog and StartDocA) sizes are known.
    const int width = GetDeviceCaps(dc, HORZRES);
    const int height = GetDeviceCaps(dc, VERTRES);
    EXPECT_GT(width, 3000);  // a page at 1200 dpi
    EXPECT_GT(height, 3000);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), printer.resolution());
    LOGFONTA lf{};
    // A negative lfHeight asks for a character height without internal leading, which is why the
    // check below subtracts tmInternalLeading from tmHeight.
    lf.lfHeight = -(width / 48);
    lf.lfPitchAndFamily = FF_MODERN;
    HFONT font = CreateFontIndirectA(&lf);
    SelectObject(dc, font);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, width / 48, 1);

    // The font stays selected across this call, so the second set of metrics can be compared with
    // the first.
    ASSERT_TRUE(qtplatform::beginPainting(dc));
    TEXTMETRICA painting{};
    ASSERT_TRUE(GetTextMetricsA(dc, &painting));
    EXPECT_EQ(painting.tmHeight, tm.tmHeight) << "the same font size before and after StartDocA";
    EXPECT_EQ(painting.tmAveCharWidth, tm.tmAveCharWidth);
    for (int page = 0; page < 3; ++page) {
        ASSERT_TRUE(qtplatform::startPage(dc));
        HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 255));
        HGDIOBJ old = SelectObject(dc, pen);
        Rectangle(dc, 100, 100, width - 100, height - 100);
        // The old pen goes back in before the delete, since a pen must not be deleted while a DC
        // has it selected.
        SelectObject(dc, old);
        DeleteObject(pen);
        EXPECT_TRUE(TextOutA(dc, 200, 200, "page", 4));
        ASSERT_TRUE(qtplatform::endPage(dc));
    }
    qtplatform::endPainting(dc);
    // The DC is still valid after endPainting, so the font is swapped out here before it is
    // deleted.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    qtplatform::releaseDeviceContext(dc);

    // The file is read only after endPainting, because Qt completes a PDF when painting on the
    // printer ends.
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // Matches the page objects by the character after "/Page", so that the "/Type /Pages" node of
    // the page tree is not counted as a page.
    EXPECT_EQ(
        bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
        3)
        << "pages in the file";
}

}  // namespace
