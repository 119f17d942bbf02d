// The export DCs: their sizes and resolutions, the files they write, and how they fail.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/export_dc.h"
#include "platform/testing.h"
#include "tests/support/tool_output.h"

namespace {

// Gives an empty array both for an empty file and for one that can't be opened.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Draws one blue horizontal line five pixels above the bottom edge and the word "Export" near the
// top left corner. With a height of 40 the line lies in row 35, which the pixel checks rely on.
void drawCross(HDC dc, int width, int height) {
    HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(dc, blue);
    MoveToEx(dc, 0, height - 5, nullptr);
    LineTo(dc, width, height - 5);
    // A pen must not be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(blue);
    TextOutA(dc, 10, 10, "Export", 6);
}

TEST(ExportDC, SizeAndResolutionOfEachKind) {
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/x").toStdString();
    struct Case {
        const char* what;
        HDC dc;
        int width, height, dpi;
    };
    // The four DCs can share one path because none of them is finished: each is only measured and
    // then deleted.
    const Case cases[] = {
        {"PNG", CreateExportDCA(EXPORT_PNG, path.c_str(), 640, 480), 640, 480, 96},
        {"SVG", CreateExportDCA(EXPORT_SVG, path.c_str(), 641, 479), 641, 479, 96},
        {"PDF at the window's size", CreateExportDCA(EXPORT_PDF, path.c_str(), 1001, 333), 1001, 333, 96},
        // US Letter landscape less quarter-inch margins: 10.5 x 8 inches at 300 dpi
        {"PDF printer page", CreatePrinterPageExportDCA(path.c_str()), 3150, 2400, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.dc, nullptr);
        EXPECT_EQ(GetDeviceCaps(c.dc, HORZRES), c.width);
        EXPECT_EQ(GetDeviceCaps(c.dc, VERTRES), c.height);
        EXPECT_EQ(GetDeviceCaps(c.dc, LOGPIXELSX), c.dpi);
        EXPECT_EQ(GetDeviceCaps(c.dc, LOGPIXELSY), c.dpi);
        EXPECT_TRUE(DeleteDC(c.dc));
    }
}

// Prints through a scripted dialog to get a printer DC for Letter landscape at 300 dpi, then
// compares it with the export page. Code that lays out a page from device capabilities thus gets
// the same numbers from both.
TEST(ExportDC, PrinterPageMeasuresAsThePrintDialogsLetterLandscapePage) {
    QTemporaryDir dir;
    testing_hooks::enablePrintDialogHook(true);
    testing_hooks::PrintDialogAnswer answer;
    answer.pdfPath = (dir.path() + "/printed.pdf").toStdString();
    answer.paper = testing_hooks::PaperSize::Letter;
    answer.landscape = true;
    answer.dpi = 300;
    // The answer has to be queued before PrintDlgA runs, since the hook replies from the script
    // instead of showing a dialog.
    testing_hooks::scriptPrintDialog({answer});
    PRINTDLGA request = {};
    request.lStructSize = sizeof request;
    // PD_RETURNDC asks for the printer DC in hDC, which the caller then owns and deletes below.
    request.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
    ASSERT_TRUE(PrintDlgA(&request));
    testing_hooks::enablePrintDialogHook(false);
    HDC printer = request.hDC;
    HDC page = CreatePrinterPageExportDCA((dir.path() + "/page.pdf").toLocal8Bit().constData());
    ASSERT_NE(printer, nullptr);
    ASSERT_NE(page, nullptr);
    // HORZSIZE and VERTSIZE are in millimetres, so physical size is compared as well as pixels and
    // resolution.
    for (int index : {HORZRES, VERTRES, LOGPIXELSX, LOGPIXELSY, HORZSIZE, VERTSIZE}) {
        EXPECT_EQ(GetDeviceCaps(page, index), GetDeviceCaps(printer, index)) << "capability " << index;
    }
    DeleteDC(printer);
    DeleteDC(page);
    testing_hooks::clearRecordedPrintDialogs();
}

// Each refusal is a null or FALSE result: a zero side, a negative side, a side of 100000, an
// unknown format number, and null handles.
TEST(ExportDC, RefusesSizesAndFormatsItCannotMake) {
    EXPECT_EQ(CreateExportDCA(EXPORT_PNG, "/tmp/x.png", 0, 10), nullptr);
    EXPECT_EQ(CreateExportDCA(EXPORT_SVG, "/tmp/x.svg", 10, -1), nullptr);
    EXPECT_EQ(CreateExportDCA(EXPORT_PDF, "/tmp/x.pdf", 100000, 10), nullptr);
    EXPECT_EQ(CreateExportDCA(99, "/tmp/x", 10, 10), nullptr);
    EXPECT_FALSE(FinishExportDC(nullptr));
    // A valid DC of another kind, which shows that FinishExportDC checks the kind of DC and not
    // just for null.
    HDC image = testing_hooks::createImageDC(10, 10);
    EXPECT_FALSE(FinishExportDC(image));  // not an export DC
    testing_hooks::deleteImageDC(image);
    EXPECT_FALSE(SaveWindowImageA(nullptr, "/tmp/x.png"));
    EXPECT_FALSE(CopyWindowImageToClipboard(nullptr));
}

TEST(ExportDC, PngHoldsWhatWasDrawn) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/cross.png";
    HDC dc = CreateExportDCA(EXPORT_PNG, path.toLocal8Bit().constData(), 60, 40);
    ASSERT_NE(dc, nullptr);
    drawCross(dc, 60, 40);
    // Finishing writes the file, so it has to succeed before the image is loaded. It works once
    // per DC; the DC itself still needs DeleteDC.
    ASSERT_TRUE(FinishExportDC(dc));
    EXPECT_FALSE(FinishExportDC(dc));  // once only
    DeleteDC(dc);
    QImage image(path, "PNG");
    ASSERT_EQ(image.size(), QSize(60, 40));
    EXPECT_EQ(image.pixelColor(30, 35), QColor(0, 0, 255)) << "the line";
    // The row just above the line must be pure white: a one-pixel pen may not spill into its
    // neighbour, and the background is filled, not transparent.
    EXPECT_EQ(image.pixelColor(30, 34), QColor(Qt::white));
}

// PrepareExportDC, for the size that follows, another size or a format it has nothing to
// prepare for, changes nothing of what a PNG DC draws.
TEST(ExportDC, PreparingAheadDrawsAsWithout) {
    QTemporaryDir dir;
    // Draws the same picture into a new 300 x 200 PNG and reads it back. A prepare width of 0
    // skips PrepareExportDC, so the DC gets whatever state earlier calls have left.
    auto render = [&](const char* name, int prepareWidth, int prepareHeight) {
        if (prepareWidth > 0) PrepareExportDC(EXPORT_PNG, prepareWidth, prepareHeight);
        const QString path = dir.path() + "/" + name;
        HDC dc = CreateExportDCA(EXPORT_PNG, path.toLocal8Bit().constData(), 300, 200);
        EXPECT_NE(dc, nullptr) << name;
        if (!dc) return QImage();
        drawCross(dc, 300, 200);
        EXPECT_TRUE(FinishExportDC(dc)) << name;
        DeleteDC(dc);
        // One common pixel format lets the images be compared by colour alone.
        return QImage(path, "PNG").convertToFormat(QImage::Format_RGB32);
    };
    // Rendered before this test prepares anything, so it serves as the reference for the others.
    const QImage fresh = render("fresh.png", 0, 0);
    ASSERT_FALSE(fresh.isNull());
    EXPECT_EQ(fresh.pixelColor(150, 195), QColor(0, 0, 255));
    EXPECT_EQ(render("prepared.png", 300, 200), fresh);
    // Prepares 640 x 480 but then asks for 300 x 200; the mismatch must not show in size or
    // content.
    EXPECT_EQ(render("other_size.png", 640, 480), fresh);
    // Prepares nothing itself and so checks that nothing of the previous mismatch is left over.
    EXPECT_EQ(render("after_other_size.png", 0, 0), fresh);
    PrepareExportDC(EXPORT_SVG, 300, 200);  // only PNGs have anything to prepare
    // A zero width is nothing to prepare for and must leave the next drawing as it was.
    PrepareExportDC(EXPORT_PNG, 0, 200);
    EXPECT_EQ(render("after_refused.png", 0, 0), fresh);
}

// Checks the vector files with outside tools, so xmllint, pdfinfo and pdftotext have to be
// installed for it to pass.
TEST(ExportDC, VectorFilesAreValidWithStrokesAndText) {
    QTemporaryDir dir;
    const QString svg = dir.path() + "/cross.svg";
    const QString pdf = dir.path() + "/cross.pdf";
    const QString page = dir.path() + "/page.pdf";
    for (HDC dc : {CreateExportDCA(EXPORT_SVG, svg.toLocal8Bit().constData(), 300, 200),
                   CreateExportDCA(EXPORT_PDF, pdf.toLocal8Bit().constData(), 301, 201)}) {
        ASSERT_NE(dc, nullptr);
        drawCross(dc, 300, 200);
        EXPECT_TRUE(FinishExportDC(dc));
        DeleteDC(dc);
    }
    HDC printerPage = CreatePrinterPageExportDCA(page.toLocal8Bit().constData());
    ASSERT_NE(printerPage, nullptr);
    // The full pixel size of the page, 10.5 x 8 inches at 300 dpi, puts the line at row 2395.
    drawCross(printerPage, 3150, 2400);
    EXPECT_TRUE(FinishExportDC(printerPage));
    DeleteDC(printerPage);

    const QString text = QString::fromUtf8(fileBytes(svg));
    EXPECT_TRUE(text.contains("stroke=\"#0000ff\"")) << text.toStdString();
    // The word must stay a text element; outlines would look alike but could not be searched or
    // selected.
    EXPECT_TRUE(text.contains(">Export</text>")) << text.toStdString();
    EXPECT_FALSE(text.contains("<image")) << "no raster pictures in a vector drawing";
    // With --noout xmllint prints no document, only complaints, so empty output means well-formed
    // XML.
    EXPECT_EQ(toolOutput("xmllint", {"--noout", svg}), QString());

    const QString window = toolOutput("pdfinfo", {pdf});
    EXPECT_TRUE(window.contains(QRegularExpression("Pages:\\s+1\\n"))) << window.toStdString();
    // A PDF point is 1/72 inch, so 301 x 201 pixels at 96 dpi make 225.75 x 150.75 points, shown
    // rounded as 226 x 151.
    EXPECT_TRUE(window.contains(QRegularExpression("Page size:\\s+226 x 151 pts"))) << window.toStdString();
    const QString letter = toolOutput("pdfinfo", {page});
    EXPECT_TRUE(letter.contains(QRegularExpression("Pages:\\s+1\\n"))) << letter.toStdString();
    // The page is the whole sheet, 11 x 8.5 inches or 792 x 612 points, although the DC measures
    // only the area inside the margins.
    EXPECT_TRUE(letter.contains("792 x 612 pts (letter)")) << letter.toStdString();
    // The "-" makes pdftotext write to standard output instead of a file.
    EXPECT_TRUE(toolOutput("pdftotext", {pdf, "-"}).contains("Export"));
}

TEST(ExportDC, FailedWriteReportsAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString missingFolder = dir.path() + "/no/such/folder/x.svg";
    HDC dc = CreateExportDCA(EXPORT_SVG, missingFolder.toLocal8Bit().constData(), 50, 50);
    // Creating the DC succeeds even though the folder is missing; the failure is reported only by
    // FinishExportDC, so callers must check that result.
    ASSERT_NE(dc, nullptr);
    drawCross(dc, 50, 50);
    EXPECT_FALSE(FinishExportDC(dc));
    DeleteDC(dc);
    EXPECT_FALSE(QFile::exists(missingFolder));

    // An abandoned drawing writes nothing over an existing file.
    const QString existing = dir.path() + "/old.png";
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    dc = CreateExportDCA(EXPORT_PNG, existing.toLocal8Bit().constData(), 50, 50);
    drawCross(dc, 50, 50);
    // Deleted without FinishExportDC, which is how a drawing is abandoned.
    DeleteDC(dc);
    EXPECT_EQ(fileBytes(existing), QByteArray("old"));
}

}  // namespace
