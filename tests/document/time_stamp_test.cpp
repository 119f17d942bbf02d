// Time stamps: the 12-hour clock with its midnight hour 0, and output bounded by the buffer.
#include "document/time_stamp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>

namespace {

struct StampCase {
    const char* shows;
    int year, month, day, hour, minute;
    const char* expected;
};

const StampCase stampCases[] = {
    {"midnight hour reads 0, minute padded", 2008, 1, 3, 0, 5, "1/3/2008 0:05 AM"},
    {"noon stays 12 and is PM", 2008, 1, 3, 12, 30, "1/3/2008 12:30 PM"},
    {"afternoon counts from 1", 2008, 11, 24, 13, 7, "11/24/2008 1:07 PM"},
    {"last minute of the morning", 2008, 11, 24, 11, 59, "11/24/2008 11:59 AM"},
    {"last minute of the day", 2026, 12, 31, 23, 59, "12/31/2026 11:59 PM"},
    {"full hour", 1999, 7, 4, 9, 0, "7/4/1999 9:00 AM"},
};

TEST(FormatTimeStamp, WritesMonthDayYearOnATwelveHourClock) {
    for (const StampCase& c : stampCases) {
        SCOPED_TRACE(c.shows);
        char out[64];
        formatTimeStamp(c.year, c.month, c.day, c.hour, c.minute, out, sizeof out);
        EXPECT_STREQ(out, c.expected);
    }
}

TEST(FormatTimeStamp, SmallBufferIsCutNeverOverrun) {
    char out[16];
    std::memset(out, 'X', sizeof out);
    formatTimeStamp(2008, 11, 24, 13, 7, out, 6);
    EXPECT_STREQ(out, "11/24");
    for (size_t i = 6; i < sizeof out; ++i) EXPECT_EQ(out[i], 'X') << i;

    std::memset(out, 'X', sizeof out);
    formatTimeStamp(2008, 11, 24, 13, 7, out, 1);
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(out[1], 'X');

    std::memset(out, 'X', sizeof out);
    formatTimeStamp(2008, 11, 24, 13, 7, out, 0);
    EXPECT_EQ(out[0], 'X');
    formatTimeStamp(2008, 11, 24, 13, 7, nullptr, 10);  // must not crash
}

TEST(MakeTimeStamp, GivesTheLocalTimeInStampForm) {
    char out[64];
    makeTimeStamp(out, sizeof out);
    EXPECT_LE(std::strlen(out), 19u);
    const std::regex form(
        R"(([1-9]|1[0-2])/([1-9]|[12][0-9]|3[01])/[0-9]{4} ([0-9]|1[0-2]):[0-5][0-9] (AM|PM))");
    EXPECT_TRUE(std::regex_match(out, form)) << out;
}

TEST(MakeTimeStamp, SmallBufferIsCutNeverOverrun) {
    char out[8];
    std::memset(out, 'X', sizeof out);
    makeTimeStamp(out, 4);
    EXPECT_EQ(std::strlen(out), 3u);
    for (size_t i = 4; i < sizeof out; ++i) EXPECT_EQ(out[i], 'X') << i;
}

}  // namespace
