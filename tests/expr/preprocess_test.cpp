// Comments, macros and the function text, as the plot driver prepares the main input.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "expr/macro_table.h"
#include "expr/preprocess.h"
#include "expr/text_classes.h"

namespace {

// Sends texts through comment removal, macro expansion and extraction of the function text, and
// checks the text that is left. preprocessInput runs first and extractFunctionText then works on
// the same string, returning true when the text is data and not a formula. Random tests compare
// expandMacros with a simple model written here, and preprocessedLengthFits with the length that
// preprocessInput really leaves. The last tests use very long texts and random bytes.
struct PrepCase {
    const char* shows;
    std::string input;
    std::string text;  // after preprocessInput and extractFunctionText
    bool data;
};

// Expansion makes two passes over the text. With a defined as b and b as 3, the first pass turns
// "=a" into "=b" and the second into "=3"; a chain of three names stops one step short, at c. The
// text counts as data when no = is left, so a definition at the end, which removes everything
// before it, gives an empty text and true. Words start at a letter, so in "2E5" the word is E5 and
// its value 7 makes "27".
const PrepCase prepCases[] = {
    {"label before =", "Function=x^2-10", "x^2-10", false},
    {"brace comment", "{note}=x^2", "x^2", false},
    {"block comments one after another", "=x/* a *//* b */+1", "x+1", false},
    {"line comment ends at the carriage return", "=x^2 // square\r\n+1", "x^2\n+1", false},
    {"line comment runs on over a lone line feed", "=x^2 // square\n+1", "x^2", false},
    {"sym", "sym a 5\r\n=a*x", "5*x", false},
    {"define with =", "define b=x^2\r\n=2*b", "2*x^2", false},
    {"a name in a value expands in the second pass", "sym a b\r\nsym b 3\r\n=a", "3", false},
    {"no third pass", "sym a b\nsym b c\nsym c 4\n=a", "c", false},
    {"a definition removes the text before it", "=a*x\r\nsym a 5", "", true},
    {"only whole words are replaced", "sym a 2\r\n=abs(a)", "abs(2)", false},
    {"names are case-sensitive", "sym A 2\r\n=a", "a", false},
    {"a word may begin inside a number", "sym E5 7\r\n=2E5", "27", false},
    {"data pairs keep their line feeds", "1,2\r\n3,4", "1,2\n3,4", true},
    {"unclosed brace comment", "=x {unclosed", "x", false},
    {"unclosed block comment", "=x /* open", "x", false},
    {"later = signs stay", "=sin(x)=cos(x)", "sin(x)=cos(x)", false},
    {"a lone slash is division", "=x/2", "x/2", false},
    {"the later of two definitions wins", "sym a 1\nsym a 2\n=a", "2", false},
    {"a definition without a name matches nothing", "sym =5\n=x", "x", false},
    {"sym at the end of the text", "=x\nsym", "", true},
    {"blanks, tabs and form feeds go", "= x \t+\f1", "x+1", false},
    {"sym inside a longer word is no definition", "=symbol+x", "symbol+x", false},
};

TEST(Preprocess, PreparesTheMainInput) {
    for (const PrepCase& c : prepCases) {
        std::string text = c.input;
        // Must run before the extraction, because a definition may itself contain an =. In "define
        // b=x^2" that sign would otherwise be taken as the start of the function.
        preprocessInput(text);
        const bool data = extractFunctionText(text);
        EXPECT_EQ(text, c.text) << c.shows;
        EXPECT_EQ(data, c.data) << c.shows;
    }
}

TEST(Preprocess, CommentsAlone) {
    struct Row { std::string input; std::string output; } rows[] = {
        {"a{b}c", "ac"}, {"a{b", "a"}, {"a/*b*/c", "ac"}, {"a/*/b*/c", "ac"},
        {"a//b\rc", "a\rc"}, {"a//b\nc", "a"}, {"{x}{y}z", "z"}, {"/*x*///y\rz", "\rz"},
        {"a/b", "a/b"}, {"a/", "a/"}, {"}", "}"},
    };
    for (const Row& row : rows) {
        std::string text = row.input;
        removeComments(text);
        EXPECT_EQ(text, row.output) << row.input;
    }
}

TEST(MacroLimits, NamesAndValuesAreCutTo31Characters) {
    const std::string name31(31, 'n');
    const std::string value40(40, '7');
    // The first 31 characters of a name are significant, for the definition and for the word.
    std::string text = "sym " + name31 + "XYZ " + value40 + "\n=" + name31 + "QQ+" + name31;
    preprocessInput(text);
    // The line feed is still there because a definition is removed only up to the end of its
    // value; the white space after it stays.
    EXPECT_EQ(text, "\n=" + std::string(31, '7') + "+" + std::string(31, '7'));

    std::string exact = "sym " + name31 + " 1\n=" + name31;
    preprocessInput(exact);
    EXPECT_EQ(exact, "\n=1");
    // A word of 30 characters must not match the name of 31: names are cut to a length, not
    // compared as prefixes.
    std::string shorter = "sym " + name31 + " 1\n=" + std::string(30, 'n');
    preprocessInput(shorter);
    EXPECT_EQ(shorter, "\n=" + std::string(30, 'n'));
}

// The table takes m0 to m31. The definition of m32 is still cut out of the text, but its name then
// has no value and stays as written.
TEST(MacroLimits, DefinitionsBeyond32AreRemovedButNotEntered) {
    std::string text;
    for (int i = 0; i < 33; ++i) text += "sym m" + std::to_string(i) + " " + std::to_string(i) + "\n";
    text += "=m0+m31+m32";
    preprocessInput(text);
    EXPECT_EQ(text, "\n=0+31+m32");

    MacroTable table;
    // Repeated names are not merged: each addition takes an entry until the table is full. Of the
    // 40 values 0 to 39 the last one entered is therefore 31, and findMacro returns the latest
    // match.
    for (int i = 0; i < 40; ++i) addMacro(table, "a", std::to_string(i));
    EXPECT_EQ(table.count, maxMacroCount);
    ASSERT_NE(findMacro(table, "a"), nullptr);
    EXPECT_STREQ(findMacro(table, "a")->value, "31");
}

// The macro step as its rules read, deleting and inserting in place; the real one builds each
// pass in a second buffer and must come to the same text.
void literalMacroPass(std::string& text, std::vector<std::pair<std::string, std::string>>& table) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Digits are stepped over one at a time, so a word can begin in the middle of a number, as
        // E5 does in "2E5".
        if (!isAsciiLetter(text[i])) {
            ++i;
            continue;
        }
        const std::size_t wordStart = i;
        while (i < text.size() && isLetterOrDigit(text[i])) ++i;
        const std::string word = text.substr(wordStart, i - wordStart);
        // The keyword must be the whole word, so "symbol" is not a definition.
        if (word == "sym" || word == "define") {
            while (i < text.size() && isWhiteSpace(text[i])) ++i;
            // The name may be empty, as in "sym =5"; the entry then matches nothing, since every
            // word looked up has at least one letter.
            const std::size_t nameStart = i;
            while (i < text.size() && isLetterOrDigit(text[i])) ++i;
            const std::string name = text.substr(nameStart, i - nameStart);
            while (i < text.size() && (isWhiteSpace(text[i]) || text[i] == '=')) ++i;
            const std::size_t valueStart = i;
            while (i < text.size() && !isWhiteSpace(text[i])) ++i;
            if (table.size() < 32) table.emplace_back(name.substr(0, 31), text.substr(valueStart, i - valueStart).substr(0, 31));
            text.erase(0, i);  // the definition and everything before it
            // Skipping one character loses no word: the value ended at white space or at the end
            // of the text, so what remains starts with white space or is empty.
            i = 1;             // on at the second character of what remains
            continue;
        }
        const std::string* value = nullptr;
        // Runs through the whole table without stopping, so that the latest of several equal names
        // wins.
        for (const auto& entry : table) {
            if (entry.first == word.substr(0, 31)) value = &entry.second;
        }
        if (value != nullptr) {
            text.replace(wordStart, word.size(), *value);
            // Continues behind the inserted value, so names inside it wait for the next pass. This
            // also keeps a macro that contains its own name from expanding without end.
            i = wordStart + value->size();
        }
    }
}

TEST(Preprocess, MacroPassesAgreeWithDeletingAndInsertingInPlace) {
    // The pieces are joined without separators, so keywords and names also run together into
    // longer words, such as "symab".
    const char* const pieces[] = {"sym ", "define ", "sym", "a", "b", "ab", "a1", "E5", "2E5", " ",
                                  "\n", "\r", "\t", "=", "x", "+", "1", "c", "(", "b+a", "  "};
    std::mt19937 random(31);
    for (int round = 0; round < 50000; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 14);
        for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
        std::string expected = text;
        std::vector<std::pair<std::string, std::string>> table;
        // Both passes share one table, so the second still knows the definitions that the first
        // removed. It can also meet new ones: "sym a sym a b 1" becomes " sym b 1" after the first
        // pass, which the second reads as a definition of b.
        literalMacroPass(expected, table);
        literalMacroPass(expected, table);
        std::string ours = text;
        expandMacros(ours);
        ASSERT_EQ(ours, expected) << "input: \"" << text << '"';
    }
}

// The measure that the graph file reader takes agrees with the length preprocessInput leaves.
TEST(Preprocess, MeasuredLengthAgreesWithPreprocessing) {
    const char* const pieces[] = {"sym ", "define ", "a", "b", "ab", "1", " ", "\r\n", "=", "x", "+",
                                  "b+a", "{c}", "/*c*/", "aaaa"};
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 16);
        for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
        std::string preprocessed = text;
        preprocessInput(preprocessed);
        // Limits from 0 to 23 lie in the range of these short results, so both answers occur and
        // the boundary, where a length equal to the limit still fits, is tested.
        const size_t limit = random() % 24;
        ASSERT_EQ(preprocessedLengthFits(text, limit), preprocessed.size() <= limit)
            << "input: \"" << text << "\", limit " << limit;
    }
    struct Case {
        const char* what;
        std::string text;
        bool fits;
    } cases[] = {
        {"a long text dropped by a definition after it", std::string(200000, 'x') + " sym a 1 a", true},
        {"a long comment", "{" + std::string(200000, 'c') + "}f=x", true},
        {"one character over", std::string(65536, '1'), false},
    };
    // In the first case the definition drops the 200000 characters before it and " 1" is left, so
    // a measure that gave up on passing the limit would answer wrongly.
    for (const Case& c : cases) EXPECT_EQ(preprocessedLengthFits(c.text, 65535), c.fits) << c.what;
}

TEST(PreprocessBounds, AMacroThatMultipliesATextIsMeasuredWithoutBuildingIt) {
    // Each "a" becomes 16 times 31 characters: 400 KB would make 100 MB.
    std::string text = "sym a b+b+b+b+b+b+b+b+b+b+b+b+b+b+b+b sym b " + std::string(31, '1') + " f=";
    for (int i = 0; i < 200000; ++i) text += "a+";
    EXPECT_FALSE(preprocessedLengthFits(text, 65535));
    // The answer is not known until the end of the text has been seen, because a late definition
    // can bring any length back down.
    EXPECT_TRUE(preprocessedLengthFits(text + " sym c 1 c", 65535)) << "a definition at the end drops it all";
}

TEST(PreprocessBounds, ExpansionOfLongTextsIsLinearAndComplete) {
    // 30000 words, each replaced twice over: far too slow if every replacement moved the text.
    std::string text = "sym a bb\nsym bb ccc\n=";
    // The value is longer than the word in both passes, 1 to 2 and then 2 to 3 characters, so
    // replacing in place would shift the rest of the text 60000 times.
    for (int i = 0; i < 30000; ++i) text += "a+";
    preprocessInput(text);
    EXPECT_FALSE(extractFunctionText(text));
    std::string expected;
    for (int i = 0; i < 30000; ++i) expected += "ccc+";
    EXPECT_EQ(text, expected);
}

TEST(PreprocessBounds, RandomBytesAndHugeInputs) {
    std::mt19937 random(42);
    const std::string alphabet = "symdefine ab01=/*{}\r\n\t+x";
    // No result is compared in this loop; the calls just have to return. Odd rounds use all 256
    // byte values, including null, which a std::string can hold, and even rounds use letters that
    // often form keywords and comments.
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 400, ' ');
        for (char& c : text) {
            c = round % 2 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        }
        preprocessInput(text);
        extractFunctionText(text);
    }
    std::string huge(100000, 'q');
    preprocessInput(huge);
    // One word of 100000 letters matches no macro and must come back at full length, although
    // lookups use just its first 31 characters.
    EXPECT_EQ(huge.size(), 100000u);
    std::string braces(100000, '{');
    preprocessInput(braces);
    // The first brace opens a comment that nothing closes, so everything goes.
    EXPECT_TRUE(braces.empty());
}

}  // namespace
