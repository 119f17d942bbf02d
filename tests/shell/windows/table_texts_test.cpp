// The texts of the analysis windows' tables: CSV fields quoted where they must be, and the
// Table of Values fields and numbers read and written the same way in a decimal-comma locale.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "shell/graph/table_texts.h"
#include "shell/graph/values_table.h"
#include "tests/support/locale_guard.h"

namespace {

TEST(TableTexts, CsvQuotesFieldsWithCommasQuotesAndLineBreaks) {
    EXPECT_EQ(csvLine({"x^2-10", "root", "-3.1622776601683795", "0"}), "x^2-10,root,-3.1622776601683795,0\r\n");
    EXPECT_EQ(csvLine({"k*x, k=0.5", "say \"hi\"", "two\r\nlines", ""}),
              "\"k*x, k=0.5\",\"say \"\"hi\"\"\",\"two\r\nlines\",\r\n");
}

TEST(TableTexts, NumbersAndFieldsIgnoreADecimalCommaLocale) {
    LocaleGuard guard;
    if (!guard.use("de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 not installed";
    EXPECT_EQ(fifteenDigits(-2.5e-5), "-2.5E-05");
    EXPECT_EQ(fifteenDigits(0.1 + 0.2), "0.3");
    EXPECT_EQ(shortestDigits(0.1 + 0.2), "0.30000000000000004");
    TableSteps steps;
    EXPECT_EQ(readTableSteps("2.5", "5", "0.5", 1, steps), "");
    EXPECT_EQ(steps.count, 6);
    EXPECT_EQ(tableX(steps, 1), 3.0);
    EXPECT_EQ(readTableSteps("2,5", "5", "0.5", 1, steps), "From must be a number, such as -2.5 or 1E-3.");
}

}  // namespace
