// Printing through the print dialog hook onto PDF files: the graph on one page, the help texts
// on as many pages as they need, each page with its header. Pages and texts are read back
// with pdfinfo and pdftotext.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "shell/help/help_texts.h"
#include "shell/help/print_help_text.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

// Runs a poppler tool and returns its standard output; empty when it is not installed.
QString runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // waitForFinished also returns false when the tool could not be started. A missing tool, 30
    // seconds without an end, a crash and a non-zero exit code therefore all give the same empty
    // string.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return QString();
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Takes the number from the "Pages:" line of pdfinfo, so "Pages:   3" gives 3. Without such a
// line, as when the tool fails on the file, the result is -1, which no real document can have.
int pageCount(const QString& pdf) {
    const QRegularExpressionMatch match =
        QRegularExpression(R"(Pages:\s+(\d+))").match(runTool("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The text of one page (1-based), as pdftotext lays it out.
QString pageText(const QString& pdf, int page) {
    // Equal -f and -l limit the output to one page, -layout keeps columns side by side on their
    // line, and the final "-" sends the text to standard output, where runTool reads it.
    return runTool("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

// Adds scripted print dialogs and a temporary directory to the main window fixture. A test scripts
// the answer first, then prints, then reads the PDF back.
class Printing : public MainWindowTest {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty() || QStandardPaths::findExecutable("pdftotext").isEmpty()) {
            // Skipping leaves SetUp before a main window is created. TearDown still runs, finds
            // mainWindow null and has no window to destroy.
            GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
        }
        MainWindowTest::SetUp();
        ASSERT_TRUE(directory.isValid());
        testing_hooks::enablePrintDialogHook(true);
        // The tests expect exact numbers of recorded dialogs, so records of an earlier test must
        // not be counted.
        testing_hooks::clearRecordedPrintDialogs();
    }

    void TearDown() override {
        testing_hooks::enablePrintDialogHook(false);
        MainWindowTest::TearDown();
    }

    // The next print dialog answers OK with a PDF printer writing to name.
    QString printTo(const char* name) {
        // Only the path is made here; the file appears when the job is printed. Call this before
        // the command that opens the dialog.
        const QString path = directory.filePath(name);
        testing_hooks::PrintDialogAnswer answer;
        answer.pdfPath = path.toStdString();
        testing_hooks::scriptPrintDialog({answer});
        return path;
    }

    // Each test has its own fixture object, so its PDFs are deleted with this member and a test
    // that expects no files starts with an empty directory.
    QTemporaryDir directory;
};

// Printing from the main window plots first: a graph window opens and Plot becomes disabled, while
// the dialog still belongs to the main window.
TEST_F(Printing, PrintCommandOpensAGraphWindowAndPrintsOnePage) {
    const QString pdf = printTo("graph.pdf");
    command(mainWindow, ID_FILE_PRINT);
    ASSERT_NE(graphWindowHandle(), nullptr);
    EXPECT_FALSE(plotEnabled());
    ASSERT_EQ(testing_hooks::recordedPrintDialogs().size(), 1u);
    const auto& dialog = testing_hooks::recordedPrintDialogs()[0];
    EXPECT_EQ(dialog.owner, mainWindow);
    EXPECT_EQ(dialog.flags, DWORD(PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE));
    EXPECT_EQ(dialog.fromPage, 0xFFFF);
    EXPECT_EQ(dialog.toPage, 0xFFFF);
    EXPECT_EQ(dialog.minPage, 1);
    EXPECT_EQ(dialog.maxPage, 0xFFFF);
    EXPECT_EQ(dialog.copies, 1);
    ASSERT_EQ(testing_hooks::recordedPrintJobs().size(), 1u);
    const auto& job = testing_hooks::recordedPrintJobs()[0];
    EXPECT_EQ(job.documentName, "Bitmap Printing Test");
    EXPECT_EQ(job.pages, 1);
    EXPECT_TRUE(job.finished);
    EXPECT_EQ(pageCount(pdf), 1);
    // pdftotext finds text only, so the title has to reach the PDF as text and not as part of a
    // picture.
    EXPECT_TRUE(pageText(pdf, 1).contains("X-Y Graph"));
}

TEST_F(Printing, CancelledDialogPrintsNothingAndLeavesTheGraphWindowOpen) {
    testing_hooks::scriptPrintDialog({testing_hooks::PrintDialogAnswer{.cancel = true, .pdfPath = {}}});
    command(mainWindow, ID_FILE_PRINT);
    EXPECT_EQ(testing_hooks::recordedPrintDialogs().size(), 1u);
    EXPECT_NE(graphWindowHandle(), nullptr);
    EXPECT_FALSE(plotEnabled());
    EXPECT_TRUE(testing_hooks::recordedPrintJobs().empty());
    EXPECT_TRUE(QDir(directory.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Printing, PrintGraphButtonPrintsTheWindowsGraph) {
    HWND graph = plot();
    const QString pdf = printTo("button.pdf");
    // The command goes to the graph window, not to the main window as in the tests above.
    command(graph, ID_PRINT_GRAPH);
    EXPECT_EQ(pageCount(pdf), 1);
    EXPECT_TRUE(pageText(pdf, 1).contains("x^2-10"));
    EXPECT_TRUE(IsWindow(graph));
}

TEST_F(Printing, EvaluationErrorWhilePrintingEndsThePageAndKeepsTheWindow) {
    HWND graph = plot();
    // The graph was drawn with the default function, so the error comes up only in the drawing for
    // the printer: sqrt(x) has no real value for negative x.
    setField(SettingField::FunctionText, "=sqrt(x)");
    const QString pdf = printTo("error.pdf");
    command(graph, ID_PRINT_GRAPH);
    ASSERT_EQ(testing_hooks::recordedMessageBoxes().size(), 1u);
    EXPECT_EQ(testing_hooks::recordedMessageBoxes()[0].title, "Square Root Error");
    EXPECT_EQ(pageCount(pdf), 1) << "the page and the document are ended as usual";
    EXPECT_TRUE(IsWindow(graph));
    // The window stays open and draws nothing until the flag is cleared.
    InvalidateRect(graph, nullptr, TRUE);
    // clientImage calls UpdateWindow, so the area invalidated above is painted before the blue
    // pixels are counted.
    EXPECT_EQ(countPixels(clientImage(graph), qRgb(0, 0, 255)), 0);
    EXPECT_TRUE(IsWindow(graph));
}

// Every page starts with its header, and the lines of the text follow in order across the
// pages, each once.
void expectPagedText(const QString& pdf, const char* const* lines, int lineCount) {
    const int pages = pageCount(pdf);
    // A failed pageCount gives -1, with which the loop below would not run at all, so the check
    // ends here.
    ASSERT_GE(pages, 1);
    const QRegularExpression header(R"(^\s*Quorvantigraph 2\.25\s+Printed: \d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d\d [AP]M Page (\d+)\s*$)");
    // Counts through the whole document and is not reset for a page. A line lost, repeated or out
    // of order at a page break therefore shows up as a mismatch.
    int next = 0;  // the next non-empty text line expected
    // Blank lines are passed over in the source and in the printed text alike, because the empty
    // rows of the page layout need not match those of the source.
    auto skipEmpty = [&] {
        while (next < lineCount && QString(lines[next]).trimmed().isEmpty()) ++next;
    };
    for (int page = 1; page <= pages; ++page) {
        const QStringList printed = pageText(pdf, page).split('\n');
        int row = 0;
        while (row < printed.size() && printed[row].trimmed().isEmpty()) ++row;
        // Guards the access to printed[row] below; the header is the first row that is not blank.
        ASSERT_LT(row, printed.size()) << "page " << page << " is empty";
        const QRegularExpressionMatch match = header.match(printed[row]);
        ASSERT_TRUE(match.hasMatch()) << "page " << page << " header: " << printed[row].toStdString();
        EXPECT_EQ(match.captured(1).toInt(), page);
        // Starts by stepping past the header, so that it is not compared with the help text.
        for (++row; row < printed.size(); ++row) {
            // Ligatures of the PDF text ("ff") are read back as their letters.
            const QString text = printed[row].normalized(QString::NormalizationForm_KC).simplified();
            if (text.isEmpty()) continue;
            skipEmpty();
            // Keeps lines[next] inside the array when the PDF holds more text than the source.
            ASSERT_LT(next, lineCount) << "extra text on page " << page << ": " << text.toStdString();
            // simplified() turns each run of white space into one space on both sides, so a tab in
            // the source equals the wide gap printed for it.
            EXPECT_EQ(text.toStdString(), QString(lines[next]).simplified().toStdString()) << "page " << page;
            ++next;
        }
    }
    // Blank lines at the end of the source are never reached in the loop. With 40 lines of which
    // the last two are blank, next stands at 38 and moves to 40 here.
    skipEmpty();
    EXPECT_EQ(next, lineCount) << "every line printed";
}

TEST_F(Printing, InstructionsPrintOnSeveralPagesWithHeaders) {
    command(mainWindow, ID_HELP_INSTRUCTIONS);
    HWND window = nullptr;
    for (HWND w : qtplatform::liveWindows()) {
        // The window is found by its caption, and the space at the end is part of it.
        if (textOf(w) == "Instructions-Quorvantigraph 2.25 ") window = w;
    }
    ASSERT_NE(window, nullptr);
    // Every line fits across the narrower A4 page too.
    for (testing_hooks::PaperSize paper : {testing_hooks::PaperSize::Letter, testing_hooks::PaperSize::A4}) {
        const bool letter = paper == testing_hooks::PaperSize::Letter;
        // Names the paper in every failure of this pass, including those reported inside
        // expectPagedText.
        SCOPED_TRACE(letter ? "Letter" : "A4");
        // Each pass expects exactly one dialog and one job, so the records of the Letter pass must
        // be gone before the A4 pass.
        testing_hooks::clearRecordedPrintDialogs();
        testing_hooks::PrintDialogAnswer answer;
        const QString pdf = directory.filePath(letter ? "instructions-letter.pdf" : "instructions-a4.pdf");
        answer.pdfPath = pdf.toStdString();
        answer.paper = paper;
        testing_hooks::scriptPrintDialog({answer});
        command(window, ID_PRINT_GRAPH);  // its "Print Instructions" button
        ASSERT_EQ(testing_hooks::recordedPrintDialogs().size(), 1u);
        EXPECT_EQ(testing_hooks::recordedPrintDialogs()[0].owner, window);
        // Unlike the graph's dialog, this one does not carry PD_NOPAGENUMS and PD_NOSELECTION.
        EXPECT_EQ(testing_hooks::recordedPrintDialogs()[0].flags, DWORD(PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE));
        EXPECT_GE(pageCount(pdf), 2);
        ASSERT_EQ(testing_hooks::recordedPrintJobs().size(), 1u);
        EXPECT_EQ(testing_hooks::recordedPrintJobs()[0].documentName, "Bitmap Printing Test");
        // The pages counted by the print job must agree with those found in the finished file.
        EXPECT_EQ(testing_hooks::recordedPrintJobs()[0].pages, pageCount(pdf));
        expectPagedText(pdf, instructionsText, instructionsLineCount);
    }
}

TEST_F(Printing, FunctionsPrintWithTheirColumns) {
    const QString pdf = printTo("functions.pdf");
    // Called directly, without opening the help window; the main window serves as the owner.
    printHelpText(functionsText, mainWindow, functionsLineCount);
    // Tabs become column gaps: the name, short name and description of sine on one line.
    const QString first = pageText(pdf, 1);
    EXPECT_TRUE(QRegularExpression(R"('sin'\s+'s'\s+Sine\s+Note that)").match(first).hasMatch()) << first.toStdString();
    QString all;
    // The pages are joined because the phrase looked for next may stand on any of them.
    for (int page = 1; page <= pageCount(pdf); ++page) all += pageText(pdf, page);
    EXPECT_TRUE(all.contains("is displayed."));
}

TEST_F(Printing, CancelledHelpPrintWritesNothing) {
    testing_hooks::scriptPrintDialog({testing_hooks::PrintDialogAnswer{.cancel = true, .pdfPath = {}}});
    printHelpText(functionsText, mainWindow, functionsLineCount);
    EXPECT_EQ(testing_hooks::recordedPrintDialogs().size(), 1u);
    EXPECT_TRUE(QDir(directory.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace shelltest
