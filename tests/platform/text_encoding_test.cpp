// The layer's 8-bit text: UTF-8 read as the characters it encodes, any other byte as the
// Windows-1252 character it stands for, never dropped; and the text a control or caption is
// given is the text it gives back.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "platform/qt/text_encoding.h"
#include "platform/testing.h"
#include "platform/win32.h"

namespace {

TEST(TextEncoding, BytesReadAsUtf8OrElseWindows1252) {
    struct Case {
        const char* what;
        std::string bytes;
        QString text;
    } cases[] = {
        {"plain ASCII", "X-Y Graph", QStringLiteral("X-Y Graph")},
        {"two-byte UTF-8", "Gr\xc3\xb6\xc3\x9f" "e", QString::fromUtf8("Gr\xc3\xb6\xc3\x9f" "e")},
        {"three-byte UTF-8", "Preis in \xe2\x82\xac", QString::fromUtf16(u"Preis in \u20ac")},
        {"CJK", "\xe6\xb8\xa9\xe5\xba\xa6", QString::fromUtf16(u"\u6e29\u5ea6")},
        {"outside the BMP", "\xf0\x9f\x93\x88", QString::fromUtf8("\xf0\x9f\x93\x88")},
        {"Windows-1252 umlauts", "Gr\xf6\xdf" "e", QString::fromUtf16(u"Gr\u00f6\u00dfe")},
        {"Windows-1252 euro and quotes", "\x80 \x93q\x94", QString::fromUtf16(u"\u20ac \u201cq\u201d")},
        {"undefined Windows-1252 byte kept", "a\x81z", QString::fromUtf16(u"a\u0081z")},
        {"a cut sequence at the end", "ab\xe2\x82", QString::fromUtf16(u"ab\u00e2\u201a")},
        {"overlong form", "\xc0\xaf", QString::fromUtf16(u"\u00c0\u00af")},
        {"encoded surrogate", "\xed\xa0\x80", QString::fromUtf16(u"\u00ed\u00a0\u20ac")},
        {"past U+10FFFF", "\xf4\x90\x80\x80", QString::fromUtf16(u"\u00f4\u0090\u20ac\u20ac")},
        {"valid after invalid", "\xff\xc3\xa9", QString::fromUtf16(u"\u00ff\u00e9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qtplatform::fromProgramText(c.bytes.data(), static_cast<int>(c.bytes.size())), c.text);
        // Whatever was read comes back as UTF-8, which reads as the same text.
        const QByteArray back = qtplatform::toProgramText(c.text);
        EXPECT_EQ(qtplatform::fromProgramText(back), c.text);
    }
    EXPECT_EQ(qtplatform::fromProgramText(nullptr), QString());
    EXPECT_EQ(qtplatform::fromProgramText("abc\0def", -1), QStringLiteral("abc"));
}

TEST(TextEncoding, CaptionsAndButtonTextsComeBackAsTheirBytes) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QvtEncodingWindow";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "QvtEncodingWindow", "\xe6\xb8\xa9\xe5\xba\xa6", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                  100, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    HWND button = CreateWindowExA(0, "BUTTON", "Gr\xc3\xb6\xc3\x9f" "e", WS_CHILD, 0, 0, 80, 20, window, nullptr,
                                  windowClass.hInstance, nullptr);
    char buffer[64] = {};
    EXPECT_EQ(GetWindowTextA(window, buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "\xe6\xb8\xa9\xe5\xba\xa6");
    EXPECT_EQ(GetWindowTextLengthA(button), 7);  // bytes, not characters
    GetWindowTextA(button, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Gr\xc3\xb6\xc3\x9f" "e");
    SetWindowTextA(button, "Gr\xf6\xdf" "e");  // Windows-1252 bytes come back as UTF-8
    GetWindowTextA(button, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Gr\xc3\xb6\xc3\x9f" "e");
    // What a user types, one key a character, is in the edit as its UTF-8 bytes.
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 30, 180, 20, window,
                                nullptr, windowClass.hInstance, nullptr);
    testing_hooks::typeIntoControl(edit, "Preis in \xe2\x82\xac \xe6\xb8\xa9\xf0\x9f\x93\x88");
    GetWindowTextA(edit, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Preis in \xe2\x82\xac \xe6\xb8\xa9\xf0\x9f\x93\x88");
    DestroyWindow(window);
}

}  // namespace
