// The Fit Comparison to Data window as the user works it: opened from the graph window's
// Analysis submenu, Fit lists the fitted parameters and statistics, Apply writes them into
// their fields as an edit and the graph is drawn again with them; a fit that fails says why and
// changes nothing; the data set button picks one set; a long fit shows its progress and Escape
// stops it.
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <charconv>
#include <memory>
#include <vector>

#include "shell/graph/fit_window.h"
#include "shell/graph/graph_view.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

std::vector<std::vector<std::string>> listCells(HWND list, int columns) {
    std::vector<std::vector<std::string>> rows;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < count; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < columns; ++c) {
            char text[256] = {};
            LVITEMA item = {};
            item.iSubItem = c;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(list, LVM_GETITEMTEXTA, r, reinterpret_cast<LPARAM>(&item));
            row.push_back(text);
        }
        rows.push_back(row);
    }
    return rows;
}

double numberOf(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool checked(FitParameter p) { return SendMessageA(fitParameterCheckBox(p), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// y = 2 exp(0.5 x) at x = 0..5, a little off the curve; and a second set on y = 3 exp(0.2 x).
const char* const growthData = "0,2.01\n1,3.29\n2,5.44\n3,8.98\n4,14.76\n5,24.39";
const char* const secondSet = "\n@\n0,3\n1,3.66\n2,4.47\n3,5.47\n4,6.68\n5,8.15";

class FitWindowTest : public MainWindowTest {
protected:
    HWND openOnGraph(const std::string& data, const char* model) {
        setField(SettingField::FunctionText, data.c_str());
        setField(SettingField::ComparisonText, model);
        setField(SettingField::K2, "1");
        setField(SettingField::K3, "1");
        setField(SettingField::XMin, "0");
        setField(SettingField::XMax, "5");
        setField(SettingField::YMax, "30");
        graph = plot();
        if (graph == nullptr) return nullptr;
        command(graph, ID_FIT_COMPARISON);
        return fitWindowHandle();
    }
    void TearDown() override {
        poll.reset();
        MainWindowTest::TearDown();
    }
    HWND graph = nullptr;
    std::unique_ptr<QTimer> poll;
};

TEST_F(FitWindowTest, FitThenApplyWritesTheFieldsAsAnEditAndRedrawsTheGraph) {
    HWND window = openOnGraph(growthData, "c=k2*exp(k3*x)");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(checked(FitParameter::K2));
    EXPECT_TRUE(checked(FitParameter::K3));
    EXPECT_FALSE(checked(FitParameter::K4));
    EXPECT_FALSE(IsWindowEnabled(fitParameterCheckBox(FitParameter::K4))) << "k4 is not in the model";
    EXPECT_EQ(textOf(fitParameterCheckBox(FitParameter::K2)), "k2 = 1");

    command(window, ID_FIT_RUN);
    const auto rows = listCells(fitParameterListHandle(), 3);
    ASSERT_EQ(rows.size(), 2u) << textOf(fitStatusHandle());
    EXPECT_EQ(rows[0][0], "k2");
    EXPECT_NEAR(numberOf(rows[0][1]), 2, 0.02);
    EXPECT_NEAR(numberOf(rows[1][1]), 0.5, 0.01);
    EXPECT_GT(numberOf(rows[0][2]), 0) << "a standard error";
    EXPECT_NE(textOf(fitStatusHandle()).find("Converged"), std::string::npos) << textOf(fitStatusHandle());
    const auto statistics = listCells(fitStatisticsListHandle(), 2);
    ASSERT_GE(statistics.size(), 7u);
    EXPECT_EQ(statistics[3], (std::vector<std::string>{"points", "6"}));
    EXPECT_EQ(statistics[6], (std::vector<std::string>{"stopped", "converged"}));
    EXPECT_EQ(readSettingText(SettingField::K2), "1") << "Fit alone changes no field";

    command(window, ID_FIT_COPY);
    const std::string csv = QGuiApplication::clipboard()->text().toStdString();
    EXPECT_EQ(csv.rfind("parameter,value,standard error\nk2," + rows[0][1] + "," + rows[0][2] + "\n", 0), 0u) << csv;

    timeSaved[0] = '\0';
    ASSERT_FALSE(plotEnabled());
    command(window, ID_FIT_APPLY);
    EXPECT_EQ(readSettingText(SettingField::K2), rows[0][1]);
    EXPECT_EQ(readSettingText(SettingField::K3), rows[1][1]);
    EXPECT_EQ(readDecimalSetting(SettingField::K2), numberOf(rows[0][1])) << "the text reads back to the fitted double";
    EXPECT_TRUE(plotEnabled()) << "an edit offers Plot again";
    EXPECT_NE(timeSaved[0], '\0') << "and takes a new time stamp";
    UpdateWindow(graph);
    EXPECT_EQ(graphViewOf(graph)->drawn.fixed.k2, numberOf(rows[0][1])) << "the graph was drawn again with the fitted values";
    EXPECT_EQ(textOf(fitParameterCheckBox(FitParameter::K2)), "k2 = " + rows[0][1]);
    EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());
}

TEST_F(FitWindowTest, KIsFittedIntoMinKOnlyWhileTheSweepDrawsOneCurve) {
    HWND window = openOnGraph(growthData, "c=k2*exp(k*x)");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(checked(FitParameter::K));
    command(window, ID_FIT_RUN);
    command(window, ID_FIT_APPLY);
    EXPECT_NEAR(readDecimalSetting(SettingField::ParmMin), 0.5, 0.01) << "k is written into Min k";
    EXPECT_NEAR(readDecimalSetting(SettingField::K2), 2, 0.02);

    // A sweep of three curves: k cannot be checked, and the fit says why it will not start.
    const std::string k2 = readSettingText(SettingField::K2);
    setField(SettingField::ParmSteps, "3");
    command(window, ID_FIT_RUN);
    EXPECT_FALSE(IsWindowEnabled(fitParameterCheckBox(FitParameter::K)));
    EXPECT_EQ(textOf(fitParameterCheckBox(FitParameter::K)), "k (swept)");
    EXPECT_NE(textOf(fitStatusHandle()).find("which the sweep varies"), std::string::npos) << textOf(fitStatusHandle());
    EXPECT_FALSE(IsWindowEnabled(fitButtonHandle(ID_FIT_APPLY)));
    EXPECT_EQ(readSettingText(SettingField::K2), k2);
}

TEST_F(FitWindowTest, AFailedFitSaysWhyAndChangesNoField) {
    HWND window = openOnGraph(growthData, "c=k2*k3*x");
    ASSERT_NE(window, nullptr);
    command(window, ID_FIT_RUN);
    EXPECT_NE(textOf(fitStatusHandle()).find("singular"), std::string::npos) << textOf(fitStatusHandle());
    EXPECT_NE(textOf(fitStatusHandle()).find("k2 and k3"), std::string::npos) << textOf(fitStatusHandle());
    EXPECT_FALSE(IsWindowEnabled(fitButtonHandle(ID_FIT_APPLY)));
    command(window, ID_FIT_APPLY);
    EXPECT_EQ(readSettingText(SettingField::K2), "1");

    // Nothing checked: nothing to fit, said so.
    SendMessageA(fitParameterCheckBox(FitParameter::K2), BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageA(fitParameterCheckBox(FitParameter::K3), BM_SETCHECK, BST_UNCHECKED, 0);
    command(window, ID_FIT_RUN);
    EXPECT_NE(textOf(fitStatusHandle()).find("at least one"), std::string::npos) << textOf(fitStatusHandle());

    // Functions instead of data.
    setField(SettingField::FunctionText, "f=x^2");
    command(window, ID_FIT_RUN);
    EXPECT_NE(textOf(fitStatusHandle()).find("not data"), std::string::npos) << textOf(fitStatusHandle());
    EXPECT_TRUE(listCells(fitParameterListHandle(), 3).empty());
    EXPECT_EQ(readSettingText(SettingField::K2), "1");
}

TEST_F(FitWindowTest, TheDataButtonPicksOneSetInTurn) {
    HWND window = openOnGraph(std::string(growthData) + secondSet, "c=k2*exp(k3*x)");
    ASSERT_NE(window, nullptr);
    HWND button = fitButtonHandle(ID_FIT_SET);
    EXPECT_EQ(textOf(button), "Data: all sets");
    testing_hooks::clickButton(button);
    EXPECT_EQ(textOf(button), "Data: set 1 of 2");
    testing_hooks::clickButton(button);
    EXPECT_EQ(textOf(button), "Data: set 2 of 2");
    command(window, ID_FIT_RUN);
    const auto rows = listCells(fitParameterListHandle(), 3);
    ASSERT_EQ(rows.size(), 2u) << textOf(fitStatusHandle());
    EXPECT_NEAR(numberOf(rows[0][1]), 3, 0.02);
    EXPECT_NEAR(numberOf(rows[1][1]), 0.2, 0.01);
    testing_hooks::clickButton(button);
    EXPECT_EQ(textOf(button), "Data: all sets");

    // k3 unchecked is left out.
    SendMessageA(fitParameterCheckBox(FitParameter::K3), BM_SETCHECK, BST_UNCHECKED, 0);
    command(window, ID_FIT_RUN);
    EXPECT_EQ(listCells(fitParameterListHandle(), 3).size(), 1u);
}

TEST_F(FitWindowTest, ALongFitShowsItsProgressAndEscapeStopsIt) {
    // 2000 points and a model of 12,000 terms: a trial point takes tens of milliseconds.
    std::string data, model = "c=k2*x+k3";
    for (int i = 0; i < 2000; ++i) data += std::to_string(i) + "," + std::to_string(2 * i + 1) + "\n";
    for (int i = 0; i < 12000; ++i) model += "+0*x";
    HWND window = openOnGraph(data, model.c_str());
    ASSERT_NE(window, nullptr);
    bool progressSeen = false;
    poll = std::make_unique<QTimer>();
    QObject::connect(poll.get(), &QTimer::timeout, [&] {
        if (textOf(fitStatusHandle()).rfind("Fitting: iteration", 0) != 0) return;
        poll->stop();
        progressSeen = true;
        EXPECT_EQ(textOf(fitButtonHandle(ID_FIT_RUN)), "Stop");
        testing_hooks::pressKey(window, VK_ESCAPE);
    });
    poll->start(20);
    command(window, ID_FIT_RUN);
    EXPECT_TRUE(progressSeen);
    EXPECT_NE(textOf(fitStatusHandle()).find("stopped"), std::string::npos) << textOf(fitStatusHandle());
    EXPECT_EQ(textOf(fitButtonHandle(ID_FIT_RUN)), "Fit");
    EXPECT_FALSE(IsWindowEnabled(fitButtonHandle(ID_FIT_APPLY)));
    EXPECT_EQ(readSettingText(SettingField::K2), "1");
}

}  // namespace
}  // namespace shelltest
