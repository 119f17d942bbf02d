// The real file dialogs on Qt's offscreen platform, driven as a user would: Enter on the name the
// dialog proposes, a typed name, and the answers to the create and replace questions.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "window_test_support.h"

namespace {

// Pairs of description and pattern, each ended by a NUL. The literal's own terminator adds the
// second NUL that closes the list.
const char kGraphFilter[] = "Quorvant Files (*.qvt)\0*.qvt\0All Files (*.*)\0*.*\0";

// One thing the user does in the modal window on top: returns false while that window is not
// the one the step expects yet.
using Step = std::function<bool(QWidget* modal)>;

// Runs the steps, one per modal window as it appears, while the dialog call runs its loop.
class User {
public:
    // Create the user before the dialog call: that call blocks, and the timer fires only inside
    // the event loop it runs.
    explicit User(std::vector<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // A window no step expects, or one left open after the last step, would block the
            // test: after ten seconds it is cancelled, and the test fails on allDone.
            if (++ticks_ > 500) {
                // The 500 ticks of 20 ms cover the user's whole life, not one step. Past them each
                // tick rejects the dialog then on top, so a question box goes first and the file
                // dialog under it next.
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
                return;
            }
            // A step that returns false is tried again at the next tick, and at most one step
            // succeeds per tick. The index is tested first because next_ equals the size once all
            // steps are done.
            if (next_ < steps_.size() && modal != nullptr && steps_[next_](modal)) ++next_;
        });
        timer_.start(20);
    }
    bool allDone() const { return next_ == steps_.size(); }

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
    int ticks_ = 0;
    // Declared last and so destroyed first: no tick can reach steps_ after it is gone.
    QTimer timer_;
};

// The object name belongs to Qt's own dialog widget. Where no such child exists the result is
// null, and the steps below then keep waiting.
QLineEdit* nameEdit(QFileDialog* dialog) { return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

// Posted, not sent: the dialog's answer may open a question with a loop of its own, which
// must not run inside the timer that drives the user, or that timer would stop.
void pressKey(QWidget* widget, Qt::Key key) {
    // The events must come from new, since postEvent takes ownership and the queue deletes them.
    QApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

// Enter in the file-name box, after typing `typed` there when it is given; `shown` receives the
// folder and the name the dialog proposed.
Step enterName(std::string* shownFolder, std::string* shownName, const char* typed = nullptr) {
    // The lambda copies the pointers, not the strings, so the caller's strings must live until the
    // dialog has closed.
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr || nameEdit(dialog) == nullptr) return false;
        // Folder and name are read before setText(), which would replace the proposal with the
        // typed name.
        if (shownFolder) *shownFolder = dialog->directory().absolutePath().toStdString();
        if (shownName) *shownName = nameEdit(dialog)->text().toStdString();
        if (typed) nameEdit(dialog)->setText(QString::fromUtf8(typed));
        pressKey(nameEdit(dialog), Qt::Key_Return);
        return true;
    };
}

Step cancelDialog() {
    return [](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) return false;
        // Queued for the same reason as the keys: the dialog closes from its event loop, not from
        // within the timer's handler.
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        return true;
    };
}

// Answers a question box with Yes or No and keeps its text.
Step answer(QMessageBox::StandardButton button, std::string* text) {
    return [=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // A box without the wanted button counts as not yet the expected one, so the step waits
        // instead of clicking on null.
        if (box == nullptr || box->button(button) == nullptr) return false;
        if (text) *text = box->text().toStdString();
        QMetaObject::invokeMethod(box->button(button), &QAbstractButton::click, Qt::QueuedConnection);
        return true;
    };
}

// Enter on a question box: its default answer.
Step pressEnterOnQuestion() {
    return [](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) return false;
        // The key goes to the box itself and not to a button, so QDialog's handling of Enter picks
        // the default button.
        pressKey(box, Qt::Key_Return);
        return true;
    };
}

// Each test gets an empty HOME of its own, since paths on drive C: are turned into paths below
// HOME. `name` carries the proposal in and the chosen path out, so a test that calls twice writes
// it again in between.
class RealFileDialog : public ::testing::Test {
protected:
    void SetUp() override {
        home = std::filesystem::temp_directory_path() / ("qvt_real_dialog_home_" + std::to_string(getpid()));
        // A folder left by an earlier run with the same process id could already hold Quorvant,
        // which some tests need to be missing.
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        const char* old = std::getenv("HOME");
        savedHome = old ? old : "";
        setenv("HOME", home.c_str(), 1);
        // With the hook off, the calls open the real Qt dialog instead of taking scripted answers.
        testing_hooks::enableFileDialogHook(false);
        std::snprintf(name, sizeof name, "C:\\Quorvant\\Graph1.qvt");
        ofn = OPENFILENAMEA{};
        ofn.lStructSize = 76;
        ofn.lpstrFilter = kGraphFilter;
        ofn.lpstrFile = name;
        ofn.nMaxFile = sizeof name;
        ofn.lpstrDefExt = "qvt";
    }
    void TearDown() override {
        setenv("HOME", savedHome.c_str(), 1);
        std::filesystem::remove_all(home);
        window_test::cleanUp();
    }
    BOOL saveAs() {
        ofn.lpstrTitle = "Save File As";
        ofn.Flags = OFN_OVERWRITEPROMPT;
        return GetSaveFileNameA(&ofn);
    }
    BOOL open() {
        ofn.lpstrTitle = "Open File";
        ofn.Flags = OFN_CREATEPROMPT;
        return GetOpenFileNameA(&ofn);
    }
    std::string proposedPath() const { return (home / "Quorvant" / "Graph1.qvt").string(); }
    void makeProposedFile() {
        std::filesystem::create_directories(home / "Quorvant");
        // The temporary stream closes at the end of the statement, so the file is on disk before a
        // dialog looks for it.
        std::ofstream(proposedPath()) << "old";
    }

    std::filesystem::path home;
    std::string savedHome;
    char name[512];
    OPENFILENAMEA ofn;
};

TEST_F(RealFileDialog, EnterOnTheFirstProposalOfAFreshHomeReturnsItInItsMissingFolder) {
    std::string folder, shown;
    // No typed text: Enter accepts the proposal as it stands, which is what the two strings
    // record.
    User user({enterName(&folder, &shown)});
    ASSERT_TRUE(saveAs());
    EXPECT_TRUE(user.allDone());
    EXPECT_EQ(folder, home.string()) << "opens in the nearest folder that exists";
    EXPECT_EQ(shown, "Quorvant/Graph1.qvt") << "and keeps the missing folder in the name";
    EXPECT_EQ(std::string(name), proposedPath());
    EXPECT_FALSE(std::filesystem::exists(home / "Quorvant")) << "the dialog creates nothing itself";
}

TEST_F(RealFileDialog, ATypedNameWithoutExtensionGetsTheDefaultOne) {
    struct Case {
        const char* what;
        const char* typed;
        std::string expected;  // relative to HOME
    } cases[] = {
        {"no extension: .qvt added", "plot", "/plot.qvt"},
        {"an extension of its own is kept", "plot.txt", "/plot.txt"},
        {"a name of 8-bit text beyond ASCII", "Größe 温度", "/Größe 温度.qvt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The root of the drive stands for HOME itself, so "plot" is expected as HOME/plot.qvt.
        std::snprintf(name, sizeof name, "C:\\Graph1.qvt");
        User user({enterName(nullptr, nullptr, c.typed)});
        ASSERT_TRUE(saveAs());
        EXPECT_EQ(std::string(name), home.string() + c.expected);
    }
}

// Picks the type at `index` in the dialog's list, then types the name and presses Enter.
Step chooseTypeAndEnterName(int index, const char* typed) {
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr || nameEdit(dialog) == nullptr) return false;
        // The type is chosen before the name is typed, so that a change of type cannot alter the
        // typed name.
        dialog->selectNameFilter(dialog->nameFilters().at(index));
        nameEdit(dialog)->setText(QString::fromUtf8(typed));
        pressKey(nameEdit(dialog), Qt::Key_Return);
        return true;
    };
}

TEST_F(RealFileDialog, TheTypeChosenInTheListGivesItsExtensionAndIsReported) {
    static const char imageFilter[] = "PNG Image (*.png)\0*.png\0SVG Drawing (*.svg)\0*.svg\0All Files (*.*)\0*.*\0";
    struct Case {
        const char* what;
        int type;  // place in the list
        const char* expected;
    } cases[] = {
        {"the first type", 0, "/plot.png"},
        {"another type gives its own extension", 1, "/plot.svg"},
        {"a type of every file gives the default extension", 2, "/plot.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::snprintf(name, sizeof name, "C:\\Graph.png");
        ofn.lpstrFilter = imageFilter;
        // The index goes in as the first selection and comes back as the user's choice, so each
        // round sets it again.
        ofn.nFilterIndex = 1;
        ofn.lpstrDefExt = "png";
        User user({chooseTypeAndEnterName(c.type, "plot")});
        ASSERT_TRUE(saveAs());
        EXPECT_TRUE(user.allDone());
        EXPECT_EQ(std::string(name), home.string() + c.expected);
        // The index counts from 1 and the list from 0: the SVG type, at place 1, is reported as 2.
        EXPECT_EQ(ofn.nFilterIndex, static_cast<DWORD>(c.type + 1));
    }
}

TEST_F(RealFileDialog, SaveAsAsksBeforeReplacingAnExistingFile) {
    makeProposedFile();
    std::string question;
    {
        SCOPED_TRACE("No goes back to the dialog, which is then cancelled");
        // No does not end the call: the file dialog is on top again, and without the third step
        // saveAs() would wait for the time limit.
        User user({enterName(nullptr, nullptr), answer(QMessageBox::No, &question), cancelDialog()});
        EXPECT_FALSE(saveAs());
        EXPECT_TRUE(user.allDone());
        EXPECT_NE(question.find("Graph1.qvt"), std::string::npos) << question;
    }
    {
        SCOPED_TRACE("Yes accepts the existing name");
        std::snprintf(name, sizeof name, "C:\\Quorvant\\Graph1.qvt");
        // Each block has its own user, which is gone before the next one starts; two timers would
        // compete for the same window.
        User user({enterName(nullptr, nullptr), answer(QMessageBox::Yes, nullptr)});
        EXPECT_TRUE(saveAs());
        EXPECT_TRUE(user.allDone());
        EXPECT_EQ(std::string(name), proposedPath());
    }
    {
        SCOPED_TRACE("Enter at the question keeps the old file");
        std::snprintf(name, sizeof name, "C:\\Quorvant\\Graph1.qvt");
        // The default answer here is No, so the file dialog comes back and has to be cancelled, as
        // in the first block.
        User user({enterName(nullptr, nullptr), pressEnterOnQuestion(), cancelDialog()});
        EXPECT_FALSE(saveAs());
        EXPECT_TRUE(user.allDone());
    }
    {
        SCOPED_TRACE("a name typed without extension is asked about with its extension");
        std::snprintf(name, sizeof name, "C:\\Quorvant\\Other.qvt");
        // Text kept from the first block must not satisfy the check below if no question appears
        // this time.
        question.clear();
        // The extension is added before the check for an existing file: "Graph1" becomes
        // Graph1.qvt, which exists, so the question names the completed file.
        User user({enterName(nullptr, nullptr, "Graph1"), answer(QMessageBox::Yes, &question)});
        EXPECT_TRUE(saveAs());
        EXPECT_TRUE(user.allDone());
        EXPECT_NE(question.find("Graph1.qvt already exists"), std::string::npos) << question;
        EXPECT_EQ(std::string(name), proposedPath());
    }
}

TEST_F(RealFileDialog, OpenAsksBeforeAcceptingANameThatDoesNotExist) {
    std::string question;
    {
        SCOPED_TRACE("No goes back to the dialog");
        // The proposed file has not been created in this test, so Enter brings up the create
        // question.
        User user({enterName(nullptr, nullptr), answer(QMessageBox::No, &question), cancelDialog()});
        EXPECT_FALSE(open());
        EXPECT_TRUE(user.allDone());
        EXPECT_NE(question.find("does not exist"), std::string::npos) << question;
    }
    {
        SCOPED_TRACE("Yes returns the new name");
        std::snprintf(name, sizeof name, "C:\\Quorvant\\Graph1.qvt");
        User user({enterName(nullptr, nullptr), answer(QMessageBox::Yes, nullptr)});
        EXPECT_TRUE(open());
        EXPECT_EQ(std::string(name), proposedPath());
    }
    {
        SCOPED_TRACE("Enter at the question takes the new name");
        std::snprintf(name, sizeof name, "C:\\Quorvant\\Graph1.qvt");
        // Unlike the replace question, this one defaults to Yes, so no cancel step follows.
        User user({enterName(nullptr, nullptr), pressEnterOnQuestion()});
        EXPECT_TRUE(open());
        EXPECT_TRUE(user.allDone());
        EXPECT_EQ(std::string(name), proposedPath());
    }
    {
        SCOPED_TRACE("an existing file is opened without a question");
        // This block has to come last: the ones above need the file to be missing.
        makeProposedFile();
        std::snprintf(name, sizeof name, "C:\\Quorvant\\Graph1.qvt");
        // One step only: an unexpected question would stay open until the time limit rejects it,
        // and open() would then return FALSE.
        User user({enterName(nullptr, nullptr)});
        EXPECT_TRUE(open());
        EXPECT_EQ(std::string(name), proposedPath());
    }
}

}  // namespace
