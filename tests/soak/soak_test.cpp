// A long session of the real main window on the offscreen platform: thousands of Plots with
// settings drawn from a seeded generator (sweeps, log axes, data sets, comparison texts, titles
// with colons, "$" and any language, functions that meet domain errors and close the graph
// window), with a Save, Save As, Open, Revert, CSV import or Reset Default between them, every
// command sent to the main window as its menu and buttons send it. What must hold:
// - every file read gives back exactly the settings last saved to it, and every CSV file its text;
// - no file command fails and no half-made file is left in the folder;
// - no device context or file handle outlives its command, and at most one graph window is open;
// - at the end, once the graph window is closed, the window handles, GDI objects, device
//   contexts and open files are back at their counts at the start, and no dialog is open.
// Counts are asserted, never times.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "document/file_commands.h"
#include "document/file_names.h"
#include "tests/shell/windows/shell_fixture.h"
#include "tests/support/temp_home.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;

constexpr int plots = 2000;
constexpr unsigned defaultSeed = 20261222;

// QVT_SOAK_SEED runs another session by hand; the test command always runs the default one.
unsigned soakSeed() {
    const char* given = std::getenv("QVT_SOAK_SEED");
    return given && *given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : defaultSeed;
}
constexpr int fieldCount = static_cast<int>(SettingField::ComparisonText) + 1;

// Everything a graph file holds, as the window shows it.
struct Settings {
    std::string fields[fieldCount];
    std::string angleCaption, gridCaption, autoScaleCaption, graphTypeLabel;
    int angle, grid, autoScale, type;
    bool yLimitsEnabled;
    std::string stamp;
    bool operator==(const Settings&) const = default;
};

Settings currentSettings() {
    Settings s;
    for (int field = 0; field < fieldCount; ++field) s.fields[field] = readSettingText(static_cast<SettingField>(field));
    s.angleCaption = textOf(angleButtonHandle());
    s.gridCaption = textOf(gridButtonHandle());
    s.autoScaleCaption = textOf(autoScaleButtonHandle());
    s.graphTypeLabel = textOf(graphTypeLabelHandle());
    s.angle = angleUnit;
    s.grid = gridLines;
    s.autoScale = yAutoScale;
    s.type = static_cast<int>(graphType);
    s.yLimitsEnabled = IsWindowEnabled(settingControl(SettingField::YMin)) != 0;
    s.stamp = timeSaved;
    return s;
}

std::string describe(const Settings& s) {
    std::string text;
    for (int field = 0; field < fieldCount; ++field) text += std::to_string(field) + ": " + s.fields[field] + "\n";
    text += s.angleCaption + " / " + s.gridCaption + " / " + s.autoScaleCaption + " /" + s.graphTypeLabel + " / " + s.stamp;
    return text;
}

// The settings generator: a user who tries many kinds of graph.
class Generator {
public:
    explicit Generator(unsigned value) : random(value) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool chance(int percent) { return below(100) < percent; }
    template <size_t N>
    const char* pick(const char* const (&choices)[N]) { return choices[below(static_cast<int>(N))]; }

    std::string number(double low, double high) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3g", std::uniform_real_distribution<double>(low, high)(random));
        return text;
    }

    // x-y pairs, in one or more data sets; positive numbers when a log axis needs them.
    std::string dataSets(bool positive) {
        std::string text;
        const int sets = 1 + below(3);
        for (int set = 0; set < sets; ++set) {
            if (set > 0) text += "@\r\n";
            const int pairs = 1 + below(12);
            for (int i = 0; i < pairs; ++i) {
                text += number(positive ? 0.1 : -20, 20) + "," + number(positive ? 0.1 : -50, 50);
                text += chance(20) ? "," : "\r\n";
            }
        }
        return text;
    }

    std::string functions() {
        static const char* const singles[] = {
            "=x^2-10", "=sin(x)", "=cos(x)*k", "=k*x+k2", "=exp(x/4)", "=abs(x)'3", "=x!",
            "=atan(x)\\2", "=gamma(x/4+3)", "=x%3", "=hyp(x,2)", "=tan(x)",
            "sym a 2\r\n=a*x^2", "define b=x^3\r\n=b-x", "{a comment}=x/2", "=x // a comment: cost in $",
            "/* k: sweep */=x^k",
            // Domain errors: negative square roots and logarithms close the graph window.
            "=sqrt(x)", "=ln(x)", "=log(x-5)", "=asin(x)",
        };
        std::string text;
        const int items = 1 + below(3);
        for (int i = 0; i < items; ++i) {
            if (i > 0) text += "\r\n";
            text += pick(singles);
        }
        return text;
    }

private:
    std::mt19937 random;
};

class Soak : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        folder = home.file("Quorvant");
        fs::create_directories(folder);
        currentFilePath[0] = '\0';
        graphDialogName[0] = '\0';
        std::snprintf(csvDialogName, sizeof csvDialogName, "%s", "*.csv");
        openCommandHasRun = false;
        testing_hooks::scriptFileDialog({});
        pump();
    }
    void TearDown() override {
        testing_hooks::scriptFileDialog({});
        currentFilePath[0] = '\0';
        graphDialogName[0] = '\0';
        std::snprintf(csvDialogName, sizeof csvDialogName, "%s", "*.csv");
        MainWindowTest::TearDown();
    }

    void click(int id) { command(mainWindow, id); }

    // New settings, typed as a user would set them: fields first, then the switches and the
    // graph type from the menu, which sets a log axis's steps.
    void newSettings(Generator& g) {
        static const char* const titles[] = {"X-Y Graph", "Ratio 1:2", "Cost in $", "a$b: c$", "Preis in \xe2\x82\xac",
                                             "Gr\xc3\xb6\xc3\x9f" "e", "\xe6\xb8\xa9\xe5\xba\xa6", "", "Time 12:30 $ 5"};
        const int type = g.below(4);
        const bool logX = type == 2 || type == 3, logY = type == 1 || type == 3;
        if (g.chance(70)) setField(SettingField::MainTitle, g.pick(titles));
        if (g.chance(30)) setField(SettingField::XAxisTitle, g.pick(titles));
        if (g.chance(30)) setField(SettingField::YAxisTitle, g.pick(titles));
        const std::string xMin = logX ? g.number(0.01, 2) : g.number(-20, 0);
        setField(SettingField::XMin, xMin.c_str());
        setField(SettingField::XMax, (logX ? g.number(5, 1000) : g.number(0.5, 20)).c_str());
        setField(SettingField::YMin, (logY ? g.number(0.001, 1) : g.number(-100, -1)).c_str());
        setField(SettingField::YMax, (logY ? g.number(10, 1E6) : g.number(1, 100)).c_str());
        setField(SettingField::XSteps, std::to_string(1 + g.below(10)).c_str());
        setField(SettingField::YSteps, std::to_string(1 + g.below(10)).c_str());
        if (g.chance(40)) {  // a sweep of k
            setField(SettingField::ParmMin, g.number(-2, 1).c_str());
            setField(SettingField::ParmMax, g.number(1, 4).c_str());
            setField(SettingField::ParmSteps, std::to_string(g.below(5)).c_str());
        } else {
            setField(SettingField::ParmSteps, "0");
        }
        setField(SettingField::K2, g.number(-3, 3).c_str());
        const bool data = g.chance(35);
        setField(SettingField::FunctionText, data ? g.dataSets(logX || logY).c_str() : g.functions().c_str());
        const int comparison = g.below(4);
        setField(SettingField::ComparisonText,
                 comparison == 0 ? "" : comparison == 1 ? "=x" : comparison == 2 ? g.dataSets(logX || logY).c_str() : g.functions().c_str());
        if (g.chance(30)) click(ID_ANGLE);
        if (g.chance(30)) click(ID_GRID);
        if (g.chance(30)) click(ID_AUTO_SCALE);
        static const int typeCommands[] = {ID_GRAPH_LINEAR, ID_GRAPH_LOG_Y, ID_GRAPH_LOG_X, ID_GRAPH_LOG_LOG};
        click(typeCommands[type]);
    }

    std::string graphFile(int number) const { return folder + "/graph" + std::to_string(number) + ".qvt"; }

    void remember(const std::string& path) {
        saved[path] = currentSettings();
        lastSavedPath = path;
    }

    // A read of a graph file: the settings are those last saved to it, except that a log axis
    // comes back with 5 labels per decade, as the graph type command sets them whatever the
    // file holds (after Reset Default a log axis can be saved with other steps).
    void expectSavedSettings(const std::string& path) {
        auto it = saved.find(path);
        ASSERT_NE(it, saved.end()) << path;
        Settings expected = it->second;
        const GraphType type = static_cast<GraphType>(expected.type);
        if (type == GraphType::LogX || type == GraphType::LogLog) expected.fields[static_cast<int>(SettingField::XSteps)] = "5";
        if (type == GraphType::LogY || type == GraphType::LogLog) expected.fields[static_cast<int>(SettingField::YSteps)] = "5";
        const Settings now = currentSettings();
        ASSERT_TRUE(now == expected) << "read back:\n" << describe(now) << "\nsaved:\n" << describe(expected);
    }

    // One file command, chosen by the generator.
    void fileCommand(Generator& g) {
        switch (g.below(7)) {
        case 0:
        case 1: {  // Save: to the path held, or asking for a name
            const std::string name = currentFilePath[0] ? std::string(currentFilePath) : graphFile(g.below(5));
            if (!currentFilePath[0]) testing_hooks::scriptFileDialog({{false, name}});
            click(ID_FILE_SAVE);
            remember(name);
            ++saves;
            break;
        }
        case 2: {  // Save As
            const std::string name = graphFile(g.below(5));
            testing_hooks::scriptFileDialog({{false, name}});
            click(ID_FILE_SAVE_AS);
            remember(name);
            ++saves;
            break;
        }
        case 3: {  // Open a file saved before
            if (saved.empty()) break;
            auto it = saved.begin();
            std::advance(it, g.below(static_cast<int>(saved.size())));
            const std::string name = it->first;
            testing_hooks::scriptFileDialog({{false, name}});
            click(ID_FILE_OPEN);
            expectSavedSettings(name);
            ++opens;
            break;
        }
        case 4: {  // Revert to the file last chosen in a graph dialog
            const std::string name = graphDialogName;
            if (saved.count(name) == 0) break;
            click(ID_FILE_REVERT);
            expectSavedSettings(name);
            ++opens;
            break;
        }
        case 5: {  // CSV import
            const std::string name = folder + "/data" + std::to_string(g.below(3)) + ".csv";
            const std::string text = g.dataSets(graphType != GraphType::Linear);
            TempHome::write(name, text);
            testing_hooks::scriptFileDialog({{false, name}});
            click(ID_FILE_OPEN_CSV);
            ASSERT_EQ(readSettingText(SettingField::FunctionText), text);
            ++imports;
            break;
        }
        case 6:
            if (g.chance(20)) click(ID_RESET_DEFAULT);  // now and then: Save asks for a name again
            break;
        }
    }

    TempHome home;
    std::string folder;
    std::map<std::string, Settings> saved;
    std::string lastSavedPath;
    int saves = 0, opens = 0, imports = 0;
};

TEST_F(Soak, ThousandsOfPlotsAndFileCommandsGiveBackEverythingTheyTake) {
    const testing_hooks::LiveCounts start = testing_hooks::liveCounts();
    ASSERT_GT(start.windows, 0u);
    ASSERT_EQ(start.openModals, 0u);
    ASSERT_EQ(start.openFiles, 0u);

    const unsigned seed = soakSeed();
    Generator g(seed);
    int windowsClosedByErrors = 0;
    for (int plot = 0; plot < plots; ++plot) {
        SCOPED_TRACE("plot " + std::to_string(plot) + " of seed " + std::to_string(seed));
        if (g.chance(60)) newSettings(g);
        fileCommand(g);
        if (HasFatalFailure()) return;

        const int boxesBefore = static_cast<int>(testing_hooks::recordedMessageBoxes().size());
        click(ID_PLOT);
        HWND graph = graphWindowHandle();
        if (graph != nullptr && IsWindow(graph)) UpdateWindow(graph);
        testing_hooks::processPendingEvents();
        if (graphWindowHandle() == nullptr || !IsWindow(graphWindowHandle())) ++windowsClosedByErrors;

        for (size_t i = boxesBefore; i < testing_hooks::recordedMessageBoxes().size(); ++i) {
            const std::string& title = testing_hooks::recordedMessageBoxes()[i].title;
            ASSERT_TRUE(title != "Error-Save File" && title != "Error-Open File" && title != "File Open Error")
                << title << ": " << testing_hooks::recordedMessageBoxes()[i].text;
        }
        const testing_hooks::LiveCounts now = testing_hooks::liveCounts();
        ASSERT_EQ(now.deviceContexts, start.deviceContexts) << "a device context outlived its paint";
        ASSERT_EQ(now.openFiles, 0u);
        ASSERT_EQ(now.openModals, 0u);
        ASSERT_LE(now.windows, start.windows + 2) << "more than one graph window";  // the window and its button
        if (plot % 100 == 99) testing_hooks::clearRecordedMessageBoxes();
    }

    // The last save reads back as it was saved.
    ASSERT_FALSE(lastSavedPath.empty());
    testing_hooks::scriptFileDialog({{false, lastSavedPath}});
    click(ID_FILE_OPEN);
    expectSavedSettings(lastSavedPath);
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.rfind("graph", 0) == 0 || name.rfind("data", 0) == 0) << "left behind: " << name;
    }

    if (HWND graph = graphWindowHandle(); graph != nullptr && IsWindow(graph)) DestroyWindow(graph);
    testing_hooks::processPendingEvents();
    const testing_hooks::LiveCounts end = testing_hooks::liveCounts();
    EXPECT_EQ(end.windows, start.windows);
    EXPECT_EQ(end.gdiObjects, start.gdiObjects);
    EXPECT_EQ(end.deviceContexts, start.deviceContexts);
    EXPECT_EQ(end.openFiles, 0u);
    EXPECT_EQ(end.openModals, 0u);
    if (seed == defaultSeed) {  // what this session is known to cover
        EXPECT_GE(saves, 300);
        EXPECT_GE(opens, 300);
        EXPECT_GE(imports, 200);
        EXPECT_GT(windowsClosedByErrors, 0) << "no domain error closed a graph window";
    }
    std::printf("soak: %d plots, %d saves, %d opens and reverts, %d CSV imports, %d graph windows closed by errors\n",
                plots, saves, opens, imports, windowsClosedByErrors);
}

}  // namespace
}  // namespace shelltest
