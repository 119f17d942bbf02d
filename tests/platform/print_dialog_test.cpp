#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

#include "window_test_support.h"

namespace {
using testing_hooks::PaperSize;
using testing_hooks::PrintDialogAnswer;

constexpr DWORD kGraphFlags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;

PRINTDLGA graphRequest(HWND owner) {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = owner;
    pd.Flags = kGraphFlags;
    pd.nFromPage = 0xFFFF;
    pd.nToPage = 0xFFFF;
    pd.nMinPage = 1;
    pd.nMaxPage = 0xFFFF;
    pd.nCopies = 1;
    return pd;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int pageObjects(const std::string& pdf) {
    std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

class PrintDialog : public ::testing::Test {
protected:
    void SetUp() override {
        testing_hooks::enablePrintDialogHook(true);
        testing_hooks::clearRecordedPrintDialogs();
        pdfPath = "/tmp/qvt_print_test_" + std::to_string(getpid()) + ".pdf";
        std::remove(pdfPath.c_str());
    }
    void TearDown() override {
        testing_hooks::scriptPrintDialog({});
        testing_hooks::enablePrintDialogHook(false);
        std::remove(pdfPath.c_str());
        window_test::cleanUp();
    }
    std::string pdfPath;
};

TEST_F(PrintDialog, ScriptedPdfGivesAPrinterDcWithThePrintableAreaOfThePage) {
    struct Case {
        const char* what;
        PaperSize paper;
        bool landscape;
        int dpi;
        double widthInches, heightInches;  // the paper; a quarter inch is lost on every side
    } cases[] = {
        {"Letter portrait at 300 dpi", PaperSize::Letter, false, 300, 8.5, 11.0},
        {"Letter landscape at 300 dpi", PaperSize::Letter, true, 300, 11.0, 8.5},
        {"A4 portrait at 600 dpi", PaperSize::A4, false, 600, 595 / 72.0, 842 / 72.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_hooks::scriptPrintDialog({PrintDialogAnswer{false, pdfPath, c.paper, c.landscape, c.dpi}});
        PRINTDLGA pd = graphRequest(nullptr);
        ASSERT_TRUE(PrintDlgA(&pd));
        ASSERT_NE(pd.hDC, nullptr);
        EXPECT_EQ(pd.nCopies, 1);
        EXPECT_NEAR(GetDeviceCaps(pd.hDC, HORZRES), (c.widthInches - 0.5) * c.dpi, 2.0);
        EXPECT_NEAR(GetDeviceCaps(pd.hDC, VERTRES), (c.heightInches - 0.5) * c.dpi, 2.0);
        EXPECT_EQ(GetDeviceCaps(pd.hDC, LOGPIXELSX), c.dpi);
        EXPECT_TRUE(DeleteDC(pd.hDC));
    }
}

TEST_F(PrintDialog, EachCallIsRecordedWithOwnerFlagsAndPageRange) {
    HWND owner = window_test::makeWindow();
    testing_hooks::scriptPrintDialog({PrintDialogAnswer{.cancel = true, .pdfPath = {}}});
    PRINTDLGA pd = graphRequest(owner);
    EXPECT_FALSE(PrintDlgA(&pd)) << "cancelled";
    EXPECT_EQ(pd.hDC, nullptr);
    pd = graphRequest(owner);
    EXPECT_FALSE(PrintDlgA(&pd)) << "no answer left: cancel";
    const auto& calls = testing_hooks::recordedPrintDialogs();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].owner, owner);
    EXPECT_EQ(calls[0].flags, kGraphFlags);
    EXPECT_EQ(calls[0].fromPage, 0xFFFF);
    EXPECT_EQ(calls[0].minPage, 1);
    EXPECT_EQ(calls[0].maxPage, 0xFFFF);
    EXPECT_EQ(calls[0].copies, 1);
    EXPECT_TRUE(testing_hooks::recordedPrintJobs().empty());
}

TEST_F(PrintDialog, TwoPagesOfADocumentMakeATwoPagePdf) {
    testing_hooks::scriptPrintDialog({PrintDialogAnswer{false, pdfPath}});
    PRINTDLGA pd = graphRequest(nullptr);
    ASSERT_TRUE(PrintDlgA(&pd));
    DOCINFOA doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = "Bitmap Printing Test";
    ASSERT_GT(StartDocA(pd.hDC, &doc), 0);
    for (int page = 1; page <= 2; ++page) {
        ASSERT_GT(StartPage(pd.hDC), 0);
        const char* header = page == 1 ? "Quorvantigraph 2.25  Page 1" : "Quorvantigraph 2.25  Page 2";
        TextOutA(pd.hDC, 100, 100, header, static_cast<int>(std::strlen(header)));
        ASSERT_GT(EndPage(pd.hDC), 0);
    }
    ASSERT_GT(EndDoc(pd.hDC), 0);
    EXPECT_TRUE(DeleteDC(pd.hDC));

    std::string pdf = readFile(pdfPath);
    ASSERT_GE(pdf.size(), 5u);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(pageObjects(pdf), 2);
    const auto& jobs = testing_hooks::recordedPrintJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].documentName, "Bitmap Printing Test");
    EXPECT_EQ(jobs[0].pages, 2);
    EXPECT_TRUE(jobs[0].finished);
    EXPECT_EQ(jobs[0].outputPath, pdfPath);

    if (std::FILE* info = popen(("pdfinfo " + pdfPath + " 2>/dev/null").c_str(), "r")) {
        char line[256];
        std::string out;
        while (std::fgets(line, sizeof line, info)) out += line;
        pclose(info);
        if (!out.empty()) {  // poppler-utils is there: let it read the file
            EXPECT_TRUE(std::regex_search(out, std::regex("Pages:\\s+2\\n"))) << out;
            EXPECT_TRUE(std::regex_search(out, std::regex("Title:\\s+Bitmap Printing Test\\n"))) << out;
        }
    }
}

TEST_F(PrintDialog, PrintCallsOnOtherDcsFailHarmlessly) {
    EXPECT_EQ(StartPage(nullptr), SP_ERROR);
    EXPECT_EQ(EndDoc(nullptr), SP_ERROR);
    DOCINFOA doc{};
    EXPECT_EQ(StartDocA(nullptr, &doc), SP_ERROR);
    EXPECT_FALSE(DeleteDC(nullptr));
    testing_hooks::scriptPrintDialog({PrintDialogAnswer{false, pdfPath}});
    PRINTDLGA pd = graphRequest(nullptr);
    ASSERT_TRUE(PrintDlgA(&pd));
    EXPECT_EQ(StartPage(pd.hDC), SP_ERROR) << "no document started yet";
    EXPECT_TRUE(DeleteDC(pd.hDC)) << "a DC whose document never started is freed all the same";
}

}  // namespace
