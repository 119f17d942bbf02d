#include <gtest/gtest.h>

#include "platform/testing.h"

namespace {

class MessageBoxHook : public ::testing::Test {
protected:
    void SetUp() override {
        testing_hooks::enableMessageBoxHook(true);
        testing_hooks::clearRecordedMessageBoxes();
        testing_hooks::scriptMessageBoxAnswers({});
    }
    void TearDown() override { testing_hooks::enableMessageBoxHook(false); }
};

TEST_F(MessageBoxHook, RecordsOwnerTitleTextAndFlagsInOrder) {
    MessageBoxA(nullptr, "The argument must be positive.", "Square Root Error", MB_OK);
    MessageBoxA(nullptr, "Do you want to save present graph?", "Quorvant-SaveFile?", MB_YESNO);
    const auto& boxes = testing_hooks::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[0].title, "Square Root Error");
    EXPECT_EQ(boxes[0].text, "The argument must be positive.");
    EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_OK));
    EXPECT_EQ(boxes[1].flags, static_cast<UINT>(MB_YESNO));
}

TEST_F(MessageBoxHook, ScriptedAnswersComeFirstThenDefaultsByButtonSet) {
    testing_hooks::scriptMessageBoxAnswers({IDYES});
    EXPECT_EQ(MessageBoxA(nullptr, "q", "t", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBoxA(nullptr, "q", "t", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "m", "t", MB_OK), IDOK);
}

}  // namespace
