// The shape of the two help texts: the Instructions sections under their fixed headings within
// the line limits, and the column structure of the Functions reference.
#include "shell/help/help_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const headings[] = {
    "GENERAL INPUT:", "PLOTTING:", "X, Y AXIS INPUT:", "Y AUTO SCALE OFF-ON:",
    "GRIDLINES AND DEGREES-RADIANS:", "FUNCTION OR DATA INPUT:", "COMMENTS:", "FUNCTION INPUT:",
    "DATA INPUT:", "COMPARISON FUNCTION:", "SPECIAL SYMBOLS:", "MACROS:", "LOGARITHMIC SCALES:",
    "SAVING TO A FILE:", "OPENING A FILE:", "PRINTING:",
};

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

TEST(InstructionsText, FitsTheLineLimits) {
    // The 124 lines of the first wording, the five on selecting curves and their points, the
    // three on sorting them and on the table of values, the four on the analysis drawn on the
    // graph, the five on the parameter sliders and long drawings, the six on fitting the
    // comparison function to the data, and the eight on the curve forms.
    EXPECT_LE(instructionsLineCount, 155);
    for (int i = 0; i < instructionsLineCount; ++i) {
        EXPECT_LE(std::strlen(instructionsText[i]), 96u) << "line " << i;
        EXPECT_EQ(std::strchr(instructionsText[i], '\t'), nullptr) << "line " << i << " is drawn without tabs";
    }
}

// Sections: line 0 empty, then heading and body lines, one empty line between sections and none
// after the last; the fourth section's body begins on its heading's line.
TEST(InstructionsText, SixteenSectionsUnderTheirHeadingsInOrder) {
    ASSERT_GT(instructionsLineCount, 0);
    EXPECT_STREQ(instructionsText[0], "");
    std::vector<std::vector<std::string>> sections(1);
    for (int i = 1; i < instructionsLineCount; ++i) {
        const std::string line = instructionsText[i];
        if (line.empty()) {
            sections.emplace_back();
        } else {
            sections.back().push_back(line);
        }
    }
    ASSERT_EQ(sections.size(), 16u) << "one empty line between sections, none at the end";
    for (size_t s = 0; s < sections.size(); ++s) {
        const std::vector<std::string>& lines = sections[s];
        ASSERT_GE(lines.size(), 2u) << headings[s];
        if (s == 3) {
            EXPECT_TRUE(startsWith(lines[0], std::string(headings[s]) + " ")) << "body continues on the heading's line";
        } else {
            EXPECT_EQ(lines[0], headings[s]);
        }
    }
}

TEST(FunctionsText, HasFiftyNineLinesWithoutTrailingTabs) {
    ASSERT_EQ(functionsLineCount, 59);  // the fifty of the first wording and nine on the curve forms
    for (int i = 0; i < functionsLineCount; ++i) {
        const size_t length = std::strlen(functionsText[i]);
        EXPECT_TRUE(length == 0 || functionsText[i][length - 1] != '\t') << "line " << i;
    }
}

// Rows of each column pattern: an empty cell between filled ones is two tabs in a row.
TEST(FunctionsText, ColumnsAreSeparatedByTabs) {
    struct Row {
        int line;
        const char* text;
    };
    const Row rows[] = {
        {1, "FUNCTION INSTRUCTIONS:"},
        {3, "Enter or Enter\tFunction Description"},
        {5, "'pi'\t\t3.14159..."},
        {6, "'sin'\t's'\tSine\t\tNote that function names must be lower case."},
        {9, "'asin'\t'as'\tInverse-sine\tsin45. However, they are required if"},
        {22, "'hyp(x,y)'\t\tsqrt(x^2+y^2)  'hy' or 'h' also work"},
        {32, "Comparision Functions: These functions return 1 if true and 0 if false."},
        {49, "is displayed."},
    };
    for (const Row& row : rows) {
        EXPECT_STREQ(functionsText[row.line], row.text) << "line " << row.line;
    }
}

}  // namespace
