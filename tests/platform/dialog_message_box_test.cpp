/*
 * Checks where a MessageBoxA call ends up: at a routing function, at the recording test hook, or
 * in a real Qt dialog. The routed tests read what the route collected in a shared list, which the
 * fixture empties before each of them, removing route and hook afterwards. The tests with a real
 * box queue a zero-delay timer first, because MessageBoxA blocks in its own event loop and the
 * timer's callback is what inspects and answers the box from inside.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing.h"

namespace {

std::vector<std::string> routed;

int toolRoute(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    // Records caption and text joined by a colon, so one comparison covers both strings and the
    // order of the calls.
    routed.push_back(std::string(caption) + ": " + text);
    // The low four bits of the type hold the button set; icon and default-button flags lie above
    // them and must not affect the comparison.
    return (type & 0x0f) == MB_YESNO ? IDYES : IDOK;
}

class MessageBoxRoute : public ::testing::Test {
protected:
    void SetUp() override { routed.clear(); }
    void TearDown() override {
        routeMessageBoxes(nullptr);
        testing_hooks::enableMessageBoxHook(false);
        testing_hooks::clearRecordedMessageBoxes();
    }
};

TEST_F(MessageBoxRoute, ARouteTakesEveryBoxAndGivesItsAnswer) {
    routeMessageBoxes(toolRoute);
    EXPECT_EQ(MessageBoxA(nullptr, "The argument must be positive.", "Square Root Error", MB_OK), IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, "Do you want to save present graph?", "Quorvant-SaveFile?", MB_YESNO), IDYES);
    std::vector<std::string> expected{"Square Root Error: The argument must be positive.",
                                      "Quorvant-SaveFile?: Do you want to save present graph?"};
    EXPECT_EQ(routed, expected);
}

TEST_F(MessageBoxRoute, TheTestHookComesBeforeARouteAndClearingTheRouteStopsIt) {
    routeMessageBoxes(toolRoute);
    testing_hooks::enableMessageBoxHook(true);
    testing_hooks::clearRecordedMessageBoxes();
    // The hook answers a yes/no box with IDNO where toolRoute would give IDYES, so the result
    // alone shows which of the two took the call.
    EXPECT_EQ(MessageBoxA(nullptr, "q", "t", MB_YESNO), IDNO);
    EXPECT_TRUE(routed.empty());
    EXPECT_EQ(testing_hooks::recordedMessageBoxes().size(), 1u);
    routeMessageBoxes(nullptr);
    MessageBoxA(nullptr, "m", "t", MB_OK);
    EXPECT_TRUE(routed.empty());
}

// A real box shows its text as it stands: a text that happens to look like markup keeps its
// angle brackets and its line breaks.
TEST(MessageBoxShown, TextIsPlainEvenWhenItLooksLikeMarkup) {
    const char text[] = "<b>x</b> < 2\nsecond line";
    QString shownText;
    // Starts as RichText so that the final check fails if the label is not found.
    Qt::TextFormat shownFormat = Qt::RichText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // This is the object name Qt itself gives the text label inside a QMessageBox.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shownText = label->text();
            shownFormat = label->textFormat();
        }
        box->accept();
    });
    EXPECT_EQ(MessageBoxA(nullptr, text, "Title", MB_OK), IDOK);
    EXPECT_EQ(shownText, QString::fromLatin1(text));
    EXPECT_EQ(shownFormat, Qt::PlainText);
}

// Escape pressed in the open message box, as the keyboard delivers it to its focused button.
QMessageBox* pressEscapeInOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return nullptr;
    // With no focused child the key goes to the box itself.
    QWidget* target = box->focusWidget() ? box->focusWidget() : box;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers before it returns, which is why the event can live on the stack.
    QApplication::sendEvent(target, &press);
    return box;
}

// The exit question has no cancel: Escape and closing the box leave it open, and only its
// buttons answer it. An OK box still closes on Escape.
TEST(MessageBoxShown, YesNoIgnoresEscapeAndCloseUntilAButtonIsPressed) {
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = pressEscapeInOpenBox();
        ASSERT_NE(box, nullptr);
        box->close();
        // Lets anything the close request queued take effect before the box is checked.
        QApplication::processEvents();
        stillOpen = box->isVisible() && QApplication::activeModalWidget() == box;
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(MessageBoxA(nullptr, "Do you want to save present graph?", "Quorvant-SaveFile?", MB_YESNO), IDYES);
    EXPECT_TRUE(stillOpen);

    // Escape ends this box, so the returned pointer is only compared with null and not used
    // further.
    QTimer::singleShot(0, [&] { EXPECT_NE(pressEscapeInOpenBox(), nullptr); });
    EXPECT_EQ(MessageBoxA(nullptr, "The argument must be positive.", "Square Root Error", MB_OK), IDOK);
}

}  // namespace
