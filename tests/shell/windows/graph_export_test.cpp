// Image export of the graph window: the PNG is the window's pixels, SVG and PDF are vector
// drawings of the same graph, the clipboard gets the picture, and a failed write is reported.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/recorder_dc.h"
#include "shell/graph/graph_export.h"
#include "shell_fixture.h"
#include "tests/support/tool_output.h"

namespace shelltest {
namespace {

// Each test starts from a freshly plotted window, scripts the answer of the save dialog, runs an
// export and judges the result from outside: pixels against windowPixels(), SVG text through
// fileText() and longestBluePolyline(), PDFs through command-line tools. Dialogs and message boxes
// are recorded by the test hooks, so no box means success and exactly one means a reported
// failure. Those recordings are shared state: a loop that counts boxes clears them each round, and
// a dialog answer must be scripted before the export call that uses it. One test switches the
// dialog hook off and types into Qt's own dialog instead.
QString fileText(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty text, so a check that the text holds or starts
    // with something also proves that the file was written.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The points of the longest polyline stroked in #0000ff.
std::vector<QPointF> longestBluePolyline(const QString& svg) {
    std::vector<QPointF> longest;
    // The null string at the bottom stands for "no stroke above the root", so strokes.back() is
    // valid even for the outermost element.
    std::vector<QString> strokes{QString()};  // the stroke of each open element
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement()) strokes.pop_back();
        if (!reader.isStartElement()) continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        // An element without its own stroke takes the one of the element around it, as SVG
        // inherits it: in a group stroked #0000ff, a bare polyline counts as blue. The push comes
        // before the polyline test below, because every end element pops one entry, whatever its
        // name.
        strokes.push_back(attributes.hasAttribute(QStringLiteral("stroke"))
                              ? attributes.value(QStringLiteral("stroke")).toString()
                              : strokes.back());
        if (reader.name() != QStringLiteral("polyline") || strokes.back() != QStringLiteral("#0000ff")) continue;
        std::vector<QPointF> points;
        for (const QString& pair : attributes.value(QStringLiteral("points")).toString().split(' ', Qt::SkipEmptyParts)) {
            const QStringList xy = pair.split(',');
            // Anything that is not one "x,y" pair is dropped, which then shows as a wrong number
            // of points in the caller.
            if (xy.size() == 2) points.emplace_back(xy[0].toDouble(), xy[1].toDouble());
        }
        // Strictly longer, so the first of two equally long polylines wins.
        if (points.size() > longest.size()) longest = points;
    }
    // The loop also ends at the first XML error, so without this a broken drawing would pass for a
    // short one.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return longest;
}

// Owns the plotted window and a temporary folder that is deleted with the fixture. Tests may
// replace graph by plotting again; the helpers below read the member at each call.
class GraphExport : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // usable folder and a real window.
        ASSERT_TRUE(folder.isValid());
        testing_hooks::enableFileDialogHook(true);
        testing_hooks::clearRecordedFileDialogs();
        graph = plot();
        ASSERT_NE(graph, nullptr);
    }
    void TearDown() override {
        testing_hooks::enableFileDialogHook(false);
        MainWindowTest::TearDown();
    }

    // Save Image As, answered with this name.
    void saveAs(const QString& path) {
        // The first member says whether the user cancels, the second is the name chosen. One
        // answer serves one dialog.
        testing_hooks::scriptFileDialog({{false, path.toStdString()}});
        saveGraphImageAs(graph);
    }

    // What the graph window's paints drew (without the Print Graph button over it).
    QImage windowPixels() {
        // Carries out a paint that is still due, so the pixels are current. A test about a pending
        // paint must therefore export before it calls this.
        UpdateWindow(graph);
        qtplatform::WindowRecord* record = qtplatform::recordOf(graph);
        // Both sides of a comparison are converted to RGB32, since QImage's == also compares the
        // format. A window without a record gives a null image.
        return record ? record->image.convertToFormat(QImage::Format_RGB32) : QImage();
    }

    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    QSize clientSize() {
        RECT client = {};
        GetClientRect(graph, &client);
        return QSize(client.right, client.bottom);
    }

    QTemporaryDir folder;
    HWND graph = nullptr;
};

TEST_F(GraphExport, TheDialogOffersTheThreeTypesAndAsksBeforeReplacing) {
    testing_hooks::scriptFileDialog({{true, ""}});
    saveGraphImageAs(graph);
    const auto& dialogs = testing_hooks::recordedFileDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].save);
    EXPECT_EQ(dialogs[0].owner, graph);
    EXPECT_EQ(dialogs[0].title, "Save Image As");
    EXPECT_TRUE(dialogs[0].flags & OFN_OVERWRITEPROMPT);
    // Descriptions and patterns alternate, so six strings make three types, and the dialog's
    // filter index counts them from 1.
    const std::vector<std::string> filter = {"PNG Image (*.png)", "*.png", "SVG Drawing (*.svg)", "*.svg",
                                             "PDF Document (*.pdf)", "*.pdf"};
    EXPECT_EQ(dialogs[0].filter, filter);
    EXPECT_EQ(dialogs[0].defaultExtension, "png");
    EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty()) << "a cancelled dialog writes nothing";
}

TEST_F(GraphExport, PngIsTheWindowsPixels) {
    const QString path = folder.filePath("graph.png");
    saveAs(path);
    EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());
    const QImage saved = QImage(path, "PNG").convertToFormat(QImage::Format_RGB32);
    const QImage shown = windowPixels();
    // A missing or undecodable file loads as a null image and stops here with a size of 0 x 0.
    ASSERT_EQ(saved.size(), clientSize());
    EXPECT_TRUE(saved == shown) << "every pixel as the window painted it";
    // Two equally blank pictures would also compare equal; the curve's pixels rule that out.
    EXPECT_GT(countPixels(saved, qRgb(0, 0, 255)), 100) << "the blue curve";
}

TEST_F(GraphExport, PngOfAWindowWaitingToRepaintIsTheNewPicture) {
    const QImage before = windowPixels();
    setField(SettingField::FunctionText, "=5*sin(x)");
    InvalidateRect(graph, nullptr, TRUE);  // the paint is still queued when the user exports
    const QString path = folder.filePath("repainted.png");
    // The export has to come before windowPixels(), which would do the queued paint itself and
    // hide an export that skipped it.
    saveAs(path);
    const QImage saved = QImage(path, "PNG").convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(saved == before);
    EXPECT_TRUE(saved == windowPixels());
}

TEST_F(GraphExport, AnEvaluationErrorAtTheDuePaintShowsOnlyItsOwnMessage) {
    for (const char* name : {"error.png", "error.svg"}) {
        SCOPED_TRACE(name);
        // The failed evaluation closes the window, so each round needs a new one.
        graph = plot();
        ASSERT_NE(graph, nullptr);
        // Set after plot(), so the window opens with a good function and the square root of a
        // negative x first fails in the paint that the export brings about.
        setField(SettingField::FunctionText, "=sqrt(x)");
        InvalidateRect(graph, nullptr, TRUE);
        testing_hooks::clearRecordedMessageBoxes();
        const QString path = folder.filePath(name);
        saveAs(path);
        const auto& boxes = testing_hooks::recordedMessageBoxes();
        // Exactly one box: the evaluation error is shown once and no "Error-Save Image" follows
        // it.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Square Root Error");
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_FALSE(IsWindow(graph));
        // Defined for every x, so the next round can plot again.
        setField(SettingField::FunctionText, "=x");
    }
}

TEST_F(GraphExport, NoExportHoldsThePointersReadout) {
    const QSize size = clientSize();
    testing_hooks::moveMouse(graph, size.width() / 2, size.height() / 2);
    testing_hooks::processPendingEvents();
    std::string readout;
    for (const OVERLAYITEM& item : testing_hooks::overlayItems(graph)) {
        if (item.kind == OVERLAY_TEXT_BOX) readout = item.text;
    }
    // Without a readout on the screen the checks below would pass for no reason.
    ASSERT_NE(readout.find("x = "), std::string::npos) << "the pointer's readout is shown";
    // Leaves out the leftmost 120 columns, where the Print Graph button is in the screen's picture
    // but not in windowPixels(). A difference in the rest comes from the readout.
    const QRect clearOfTheButton(120, 0, size.width() - 120, size.height());
    EXPECT_FALSE(clientImage(graph).copy(clearOfTheButton) == windowPixels().copy(clearOfTheButton))
        << "the screen shows the readout over the graph";

    const QString png = folder.filePath("readout.png");
    const QString svg = folder.filePath("readout.svg");
    const QString pdf = folder.filePath("readout.pdf");
    saveAs(png);
    saveAs(svg);
    saveAs(pdf);
    copyGraphImage(graph);
    const QImage pixels = windowPixels();
    EXPECT_TRUE(QImage(png, "PNG").convertToFormat(QImage::Format_RGB32) == pixels);
    EXPECT_TRUE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32) == pixels);
    // Texts are exported as text, so a readout in the drawing could be found by its words. The
    // same holds for the PDF, which pdftotext prints to standard output for "-".
    EXPECT_FALSE(fileText(svg).contains(QStringLiteral("x = ")));
    EXPECT_FALSE(toolOutput("pdftotext", {pdf, "-"}).contains(QStringLiteral("x = ")));
}

TEST_F(GraphExport, ClipboardHoldsTheWindowsPixels) {
    // Emptied first, so a picture copied earlier cannot pass for this one.
    QGuiApplication::clipboard()->clear();
    copyGraphImage(graph);
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), clientSize());
    EXPECT_TRUE(copied == windowPixels());
}

TEST_F(GraphExport, SvgIsAVectorDrawingWithTheBlueCurvesPoints) {
    setField(SettingField::FunctionText, "=5*sin(x)");  // a curve inside the frame
    graph = plot();
    ASSERT_NE(graph, nullptr);
    const QString path = folder.filePath("graph.svg");
    saveAs(path);
    EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());
    // With --noout xmllint does not echo the document, so empty output means it had nothing to
    // complain about.
    EXPECT_EQ(toolOutput("xmllint", {"--noout", path}), QString()) << "well-formed XML";
    const QString svg = fileText(path);
    EXPECT_TRUE(svg.contains(QStringLiteral("stroke=\"#0000ff\"")));
    EXPECT_FALSE(svg.contains(QStringLiteral("<image"))) << "no pixels inside";
    EXPECT_TRUE(svg.contains(QRegularExpression(QStringLiteral("<text[^>]*>[^<]*Y-Axis"))) ||
                svg.contains(QStringLiteral("</text>")))
        << "texts stay text";

    // The blue curve is one stroke through as many points as drawGraph gives a function curve
    // (the recorder counts them), and each point lies on the curve the window shows. (The
    // recorder's own coordinates differ: its made-up font metrics move the frame.)
    const QSize size = clientSize();
    HDC recorder = recorder_dc::createRecorderDC({size.width(), size.height(), 96});
    drawGraph(recorder, size.width(), size.height(), false);
    size_t recordedCount = 0;
    // Takes the longest blue polyline, the same choice longestBluePolyline() makes in the SVG, so
    // both counts belong to the same curve.
    for (const recorder_dc::GdiCall& call : recorder_dc::recordedGdiCallsNamed(recorder, "Polyline")) {
        if (call.penColor == RGB(0, 0, 255)) recordedCount = std::max(recordedCount, call.points.size());
    }
    recorder_dc::deleteRecorderDC(recorder);
    // The SVG keeps the points between the pixels; the window shows each in the pixel it lies
    // in (its row rounded down), or the next above where the sixteenth rounded up.
    const std::vector<QPointF> fine = longestBluePolyline(svg);
    int between = 0;
    std::vector<QPoint> curve;
    for (const QPointF& p : fine) {
        // Adds 1 for each point whose y has a fraction, and 0 for one on a whole row.
        between += p.y() != std::floor(p.y());
        curve.emplace_back(int(std::floor(p.x())), int(std::floor(p.y())));
    }
    EXPECT_GT(between, 10) << "points between the pixels";
    ASSERT_GT(recordedCount, 10u);
    // With the check above this also guarantees that the curve is not empty, which the calls to
    // front() below need.
    ASSERT_EQ(curve.size(), recordedCount);
    // The curve is clipped to the frame, whose edges (drawn after the curves) may cover it.
    const QRect frame = std::accumulate(curve.begin(), curve.end(), QRect(curve.front(), curve.front()),
                                        [](QRect box, QPoint p) { return box.united(QRect(p, p)); });
    const QImage shown = windowPixels();
    int offCurve = 0, inside = 0;
    for (size_t i = 0; i + 1 < curve.size(); ++i) {  // the last point is left out of a polyline
        const QPoint p = curve[i];
        // The frame here is the box around the curve's own points, so its outermost points, such
        // as both ends and the extreme rows, are excused from being blue.
        const bool onFrame = p.x() == frame.left() || p.x() == frame.right() || p.y() == frame.top() ||
                             p.y() == frame.bottom();
        inside += !onFrame;
        if (shown.valid(p) && (shown.pixel(p) == qRgb(0, 0, 255) || onFrame)) continue;
        // Only a point within a sixteenth of its row's top gets a second pixel: y = 123.0 gives
        // 122.9375 and so row 122, while y = 123.25 gives 123.1875 and stays in row 123.
        const QPoint above(p.x(), int(std::floor(fine[i].y() - 1.0 / 16)));
        if (shown.valid(above) && shown.pixel(above) == qRgb(0, 0, 255)) continue;
        ++offCurve;
        // Reports each stray point with its colour and goes on, so one run shows them all.
        ADD_FAILURE() << "point " << i << " (" << p.x() << "," << p.y() << ") is " << std::hex
                      << (shown.valid(p) ? shown.pixel(p) : 0u) << " in the window";
    }
    // Keeps the excuse for edge points small: of 200 points, more than 180 must lie inside the
    // box.
    EXPECT_GT(inside, int(curve.size()) * 9 / 10);
    EXPECT_EQ(offCurve, 0) << "points of the SVG curve that the window does not show in blue";
}

TEST_F(GraphExport, PdfIsOnePageOfTheWindowsSize) {
    const QString path = folder.filePath("graph.pdf");
    saveAs(path);
    EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());
    const QString info = toolOutput("pdfinfo", {path});
    // The newline in the pattern keeps "1" from matching the start of a count such as 12.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    const QSize size = clientSize();
    // The page is the window's size at 96 dpi in whole points.
    const QString pageSize = QStringLiteral("Page size:\\s+%1 x %2 pts").arg(qRound(size.width() * 0.75)).arg(qRound(size.height() * 0.75));
    // A PDF point is 1/72 inch and a pixel here 1/96, hence the factor 0.75: a window 800 pixels
    // wide must give a page of 600 pts.
    EXPECT_TRUE(info.contains(QRegularExpression(pageSize))) << info.toStdString();
    EXPECT_TRUE(toolOutput("pdftotext", {path, "-"}).contains(QStringLiteral("Y-Axis"))) << "texts stay text";
}

TEST_F(GraphExport, TheTypeIsTheExtensionsElseTheFiltersAndIsProposedAgain) {
    saveAs(folder.filePath("first.SVG"));  // an extension in capitals names the type too
    EXPECT_TRUE(fileText(folder.filePath("first.SVG")).startsWith(QStringLiteral("<?xml")));
    // A name without a known extension is written as the type chosen in the dialog, which the
    // next dialog proposes with the last name.
    const QString plain = folder.filePath("second");
    saveAs(plain);
    EXPECT_TRUE(fileText(plain).startsWith(QStringLiteral("<?xml")));
    const auto& dialogs = testing_hooks::recordedFileDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    // Counted from 1, so 2 is SVG, the type of the first save.
    EXPECT_EQ(dialogs[1].filterIndex, 2u);
    EXPECT_EQ(dialogs[1].defaultExtension, "svg");
    EXPECT_EQ(dialogs[1].proposedName, folder.filePath("first.SVG").toStdString());
    // SVG was the last type used, yet the name's own extension wins.
    saveAs(folder.filePath("third.pdf"));
    EXPECT_TRUE(fileText(folder.filePath("third.pdf")).startsWith(QStringLiteral("%PDF")));
    EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());
}

// Types a name into the real Save Image As dialog, with the type at `typeIndex` chosen in its
// list, and presses Enter: what a user does, on Qt's own dialog.
void typeNameInTheRealDialog(const QString& name, int typeIndex) {
    // On the heap, because this function returns before the dialog exists. saveGraphImageAs() then
    // blocks in the modal dialog, whose event loop runs the timer.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, name, typeIndex] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QLineEdit* edit = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        // Until the dialog is up, a tick does nothing and the next one, 20 ms later, tries again.
        if (edit == nullptr) return;
        // The type is chosen before the name goes in, so the text that Enter accepts is exactly
        // the given name.
        dialog->selectNameFilter(dialog->nameFilters().at(typeIndex));
        edit->setText(name);
        // Posted rather than sent, so this handler returns before Enter closes the dialog. Qt's
        // event queue owns and deletes both events.
        QApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        QApplication::postEvent(edit, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
        // One dialog per timer: left running, it would type the old name into the next case's
        // dialog.
        timer->deleteLater();
    });
    timer->start(20);
}

TEST_F(GraphExport, ANameTypedWithoutExtensionGetsTheChosenTypesOne) {
    testing_hooks::enableFileDialogHook(false);
    struct Case {
        const char* typed;
        int type;  // place in the dialog's list
        const char* written;
        const char* starts;
    } cases[] = {
        {"Graph", 0, "Graph.png", "\x89PNG"},
        {"Drawing", 1, "Drawing.svg", "<?xml"},
        {"Page", 2, "Page.pdf", "%PDF"},
        {"Named.svg", 0, "Named.svg", "<?xml"},  // an extension of its own names the type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Must come before the export, which does not return until the dialog has closed.
        typeNameInTheRealDialog(folder.filePath(c.typed), c.type);
        saveGraphImageAs(graph);
        QFile written(folder.filePath(c.written));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.written;
        // The first bytes show the format really written, so a PNG under the name Named.svg would
        // fail.
        EXPECT_TRUE(written.readAll().startsWith(c.starts)) << c.written;
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("Graph"))) << "never a file without its extension";
    EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());
}

TEST_F(GraphExport, AFailedWriteNamesTheFile) {
    for (const char* name : {"graph.png", "graph.svg", "graph.pdf"}) {
        SCOPED_TRACE(name);
        testing_hooks::clearRecordedMessageBoxes();
        // The missing parent folder makes creating the file fail for all three formats.
        const QString path = folder.filePath(QStringLiteral("no-such-folder/") + name);
        saveAs(path);
        const auto& boxes = testing_hooks::recordedMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Error-Save Image");
        EXPECT_EQ(boxes[0].text, "Can't save the file " + path.toStdString() +
                                     ". It may be open,\n\nor the folder may not be writable.");
        EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_OK));
        EXPECT_EQ(boxes[0].owner, nullptr);
        EXPECT_FALSE(QFile::exists(path));
    }
    // Unlike an evaluation error, a failed write leaves the graph window open.
    EXPECT_TRUE(IsWindow(graph));
}

TEST_F(GraphExport, ATargetThatIsNoPlainFileIsRefusedAndKept) {
    const std::string dir = folder.path().toStdString();
    // Nobody reads this pipe, so an export that simply opened it for writing would hang.
    ASSERT_EQ(mkfifo((dir + "/pipe.png").c_str(), 0666), 0);
    ASSERT_EQ(mkdir((dir + "/folder.svg").c_str(), 0777), 0);
    ASSERT_EQ(symlink("/dev/null", (dir + "/null.png").c_str()), 0);
    // A relative link target is resolved from the link's own folder, so this reaches the pipe
    // above, through a name of another type.
    ASSERT_EQ(symlink("pipe.png", (dir + "/to-pipe.pdf").c_str()), 0);
    struct Case {
        const char* name;
        mode_t kind;  // what is there afterwards
    } cases[] = {
        {"pipe.png", S_IFIFO},
        {"folder.svg", S_IFDIR},
        {"null.png", S_IFLNK},
        {"to-pipe.pdf", S_IFLNK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_hooks::clearRecordedMessageBoxes();
        const std::string path = dir + "/" + c.name;
        saveAs(QString::fromStdString(path));
        const auto& boxes = testing_hooks::recordedMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Error-Save Image");
        EXPECT_EQ(boxes[0].text, "Can't save the file " + path + ". It may be open,\n\nor the folder may not be writable.");
        struct stat status {};
        // lstat looks at the link itself, so a link replaced by a regular file shows as S_IFREG
        // instead of S_IFLNK.
        ASSERT_EQ(lstat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & S_IFMT, c.kind);
    }
    struct stat status {};
    // Here the link is not in play: the device itself must still be a character device, not a file
    // put in its place.
    ASSERT_EQ(stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    // Exactly the four entries made above. Hidden brings in temporary files whose names start with
    // a dot, and System brings in the pipe.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(), 4)
        << "no temporary file is left";
}

TEST_F(GraphExport, AnImageSavedThroughALinkReplacesTheFileItPointsTo) {
    const std::string dir = folder.path().toStdString();
    {
        // The inner block closes the file, so its bytes are on the disk and no handle is open when
        // the export replaces it.
        QFile old(QString::fromStdString(dir + "/real.png"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an old picture");
    }
    ASSERT_EQ(symlink("real.png", (dir + "/link.png").c_str()), 0);
    saveAs(QString::fromStdString(dir + "/link.png"));
    EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());
    struct stat status {};
    ASSERT_EQ(lstat((dir + "/link.png").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the link stays";
    // The old text does not decode as a picture and would give a size of 0 x 0, so the window's
    // size proves that the new image went into the link's target.
    EXPECT_EQ(QImage(QString::fromStdString(dir + "/real.png")).size(), clientSize());
}

}  // namespace
}  // namespace shelltest
