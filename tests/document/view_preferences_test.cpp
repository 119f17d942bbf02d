// The preferences file: where it lives, what it holds after a write, and the classic look for
// a file that is missing, unreadable or damaged.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "document/view_preferences.h"
#include "tests/support/temp_home.h"

namespace {

// XDG_CONFIG_HOME for one test, put back after it.
class ConfigHome {
public:
    explicit ConfigHome(const char* value) {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old, had_ = true;
        if (value) setenv("XDG_CONFIG_HOME", value, 1);
        else unsetenv("XDG_CONFIG_HOME");
    }
    ~ConfigHome() {
        if (had_) setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
    }

private:
    std::string old_;
    bool had_ = false;
};

ViewOptions everythingOn() {
    ViewOptions view;
    view.curveColours = true;
    view.smoothLines = true;
    view.curveWidth = 2;
    view.lightGrid = true;
    view.exactCurves = true;
    return view;
}

TEST(ViewPreferences, LiveInAFolderOfTheirOwnUnderTheConfigurationFolder) {
    TempHome home;
    {
        ConfigHome xdg(nullptr);
        EXPECT_EQ(viewPreferencesPath(), home.path() + "/.config/quorvantigraph/view.conf");
    }
    {
        ConfigHome xdg("/elsewhere/config");
        EXPECT_EQ(viewPreferencesPath(), "/elsewhere/config/quorvantigraph/view.conf");
    }
    {
        ConfigHome xdg("relative/config");
        EXPECT_EQ(viewPreferencesPath(), home.path() + "/.config/quorvantigraph/view.conf") << "only an absolute path counts";
    }
}

TEST(ViewPreferences, AreWrittenWithTheirFoldersAndReadBack) {
    TempHome home;
    ConfigHome xdg((home.path() + "/new/config").c_str());
    EXPECT_EQ(readViewPreferences(), ViewOptions{}) << "no file yet: the classic look";
    ASSERT_TRUE(writeViewPreferences(everythingOn()));
    EXPECT_EQ(TempHome::contents(home.file("new/config/quorvantigraph/view.conf")),
              "# Quorvantigraph view options\ncurve-colours=on\nsmooth-lines=on\nline-width=2\nlight-grid=on\n"
              "exact-curves=on\n");
    EXPECT_EQ(readViewPreferences(), everythingOn());
    ViewOptions changed = everythingOn();
    changed.smoothLines = false;
    changed.curveWidth = 3;
    ASSERT_TRUE(writeViewPreferences(changed));
    EXPECT_EQ(readViewPreferences(), changed);
    EXPECT_EQ(TempHome::filesBeside(home.file("new/config/quorvantigraph")), 1) << "nothing left beside it";
}

TEST(ViewPreferences, AFileThatCannotBeReadOrWrittenMeansTheClassicLook) {
    TempHome home;
    ConfigHome xdg(home.path().c_str());
    mkdir(home.file("quorvantigraph").c_str(), 0755);
    mkdir(home.file("quorvantigraph/view.conf").c_str(), 0755);  // a folder where the file should be
    EXPECT_EQ(readViewPreferences(), ViewOptions{});
    EXPECT_FALSE(writeViewPreferences(everythingOn()));

    ConfigHome blocked((home.path() + "/plain").c_str());
    TempHome::write(home.file("plain"), "a file, not a folder");
    EXPECT_FALSE(writeViewPreferences(everythingOn()));
    EXPECT_EQ(readViewPreferences(), ViewOptions{});
}

TEST(ViewPreferences, DamagedTextsAreRefusedWhole) {
    const struct {
        const char* shows;
        std::string text;
    } damaged[] = {
        {"a line without =", "curve-colours=on\nsmooth lines\n"},
        {"a switch that is neither on nor off", "curve-colours=yes\n"},
        {"a width out of range", "line-width=4\n"},
        {"a width with a sign", "line-width=+2\n"},
        {"no width at all", "line-width=\n"},
        {"no key", "=on\n"},
        {"a NUL byte", std::string("curve-colours=on\n\0", 18)},
        {"more than such a file holds", std::string(5000, '#')},
        {"binary junk", "\x89PNG\r\n\x1a\n"},
    };
    for (const auto& c : damaged) {
        ViewOptions view = everythingOn();
        EXPECT_FALSE(parseViewPreferences(c.text, view)) << c.shows;
        EXPECT_EQ(view, everythingOn()) << c.shows << ": nothing taken from it";
    }

    const struct {
        const char* shows;
        std::string text;
        ViewOptions expected;
    } good[] = {
        {"what the program writes", viewPreferencesText(everythingOn()), everythingOn()},
        {"an empty file", "", ViewOptions{}},
        {"comments, blanks, spaces and CRLF",
         "# mine\r\n\r\n  curve-colours = on \r\nsmooth-lines=on\r\nline-width=2\r\nlight-grid=on\r\nexact-curves = on",
         everythingOn()},
        {"a key of another version is skipped", "curve-colours=on\nhidpi=on\n", [] {
             ViewOptions v;
             v.curveColours = true;
             return v;
         }()},
    };
    for (const auto& c : good) {
        ViewOptions view;
        EXPECT_TRUE(parseViewPreferences(c.text, view)) << c.shows;
        EXPECT_EQ(view, c.expected) << c.shows;
    }
}

TEST(ViewPreferences, ADamagedFileOnTheDiskMeansTheClassicLook) {
    TempHome home;
    ConfigHome xdg(home.path().c_str());
    mkdir(home.file("quorvantigraph").c_str(), 0755);
    TempHome::write(home.file("quorvantigraph/view.conf"), "curve-colours=on\nline-width=9\n");
    EXPECT_EQ(readViewPreferences(), ViewOptions{});
}

}  // namespace
