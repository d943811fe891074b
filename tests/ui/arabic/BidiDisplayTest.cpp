/*
 * Tests how text is put into display order and how its base level, 0 for left to right or 1 for
 * right to left, is found. Plain display is checked against ICU's reordering of the same shaped
 * line and, where given, against a result worked out by hand. Text with bracket codes is checked
 * by its properties instead: the codes stay whole, lie beside their text, and nothing is lost or
 * added.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <unicode/ubidi.h>

#include "engine/text/Utf16.h"
#include "ui/arabic/ArabicReshaper.h"
#include "ui/arabic/BidiDisplay.h"
#include "ui/arabic/BidiInterface.h"

namespace {

using engine::Utf16ToUtf8;
using engine::Utf8ToUtf16;

// The same text is given to three variants, and each number is the level expected from one of
// them.
struct LevelCase {
    const char* name;
    const char* text;
    int plain, bbcode, html;
};

class BaseLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(BaseLevels, FollowTheFirstStrongCharacterOutsideWhatEachVariantSkips) {
    const LevelCase& c = GetParam();
    EXPECT_EQ(BidiInterface::GetBaseLevel(c.text), c.plain);
    EXPECT_EQ(BidiInterface::GetBBCodeBaseLevel(c.text), c.bbcode);
    EXPECT_EQ(BidiInterface::GetHtmlBaseLevel(c.text), c.html);
}

// "[ff0000]" shows the difference: the plain and HTML variants meet the Latin f first and give 0,
// while the code variant skips the brackets, meets Arabic and gives 1. The entity row is the
// reverse, as the n of "&nbsp;" counts for all but the HTML variant. Text with no strong character
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, BaseLevels,
    ::testing::Values(LevelCase{"DigitsThenArabic", "123 سلام", 1, 1, 1}, LevelCase{"Latin", "abc سلام", 0, 0, 0},
                      LevelCase{"NothingStrong", "12 - 3", 0, 0, 0}, LevelCase{"Empty", "", 0, 0, 0},
                      LevelCase{"RlmMnemonic", "&RLM;abc", 1, 1, 1}, LevelCase{"UnknownMnemonicIsText", "&XYZ;", 0, 0, 0},
                      LevelCase{"ColourCodeSkipped", "[ff0000]سلام[-]", 0, 1, 0},
                      LevelCase{"ClosingCodeSkipped", "[/b]سلام", 0, 1, 0},
                      LevelCase{"HtmlTagSkipped", "<font color=red>سلام</font>", 0, 0, 1},
                      LevelCase{"HtmlEntitySkipped", "&nbsp;&lt;سلام", 0, 0, 1}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// ICU's own reordering of the reshaped line, formatting characters removed and mirrored.
std::u16string icuDisplay(const std::u16string& line, int level) {
    // ICU reorders but does not join letters, so the line is shaped first to be comparable with
    // GetDisplay.
    const std::u16string shaped = ArabicReshaper::Reshape(line);
    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_open();
    // ICU keeps a pointer to this text instead of copying it, so shaped must stay alive and
    // unchanged until the bidi object is closed.
    ubidi_setPara(bidi, reinterpret_cast<const UChar*>(shaped.data()), static_cast<int32_t>(shaped.size()),
                  static_cast<UBiDiLevel>(level), nullptr, &status);
    // The shaped length is enough room: mirroring swaps one character for another and dropping the
    // controls can only shorten the text. The count returned then trims the rest.
    std::u16string out(shaped.size(), u'\0');
    const int32_t n = ubidi_writeReordered(bidi, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                                           UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &status);
    ubidi_close(bidi);
    // ICU functions return at once when status already holds a failure, so this one check covers
    // both calls.
    EXPECT_TRUE(U_SUCCESS(status));
    out.resize(static_cast<size_t>(n));
    return out;
}

struct DisplayCase {
    const char* name;
    const char* text;
    int level;
    const char* expected;  // hand-worked display order (Hebrew needs no reshaping); null: ICU only
};

class DisplayOrder : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayOrder, MatchesTheStandardAlgorithm) {
    const DisplayCase& c = GetParam();
    const std::u16string text = Utf8ToUtf16(c.text);
    const std::string shown = BidiInterface::GetDisplay(c.text, c.level);
    // GetDisplay orders each line on its own, whereas icuDisplay treats its input as a single
    // line, so texts with a line break rest on the hand-worked result.
    if (text.find(u'\n') == std::u16string::npos) {
        // Mnemonics are replaced first because ICU would take "&RLM;" as five ordinary characters
        // rather than one mark.
        EXPECT_EQ(Utf8ToUtf16(shown), icuDisplay(BidiDisplay::ReplaceMnemonics(text), c.level));
    }
    if (c.expected != nullptr) {
        EXPECT_EQ(shown, c.expected);
    }
}

// At level 1 "(אב)" is reversed as a whole, which puts the closing bracket first; mirroring then
// turns both brackets round, so they still enclose the word. Latin words and numbers keep their
// inner order while the parts around them change places.
INSTANTIATE_TEST_SUITE_P(
    Lines, DisplayOrder,
    ::testing::Values(DisplayCase{"HebrewInLatin", "abc אבג def", 0, "abc גבא def"},
                      DisplayCase{"MirroredBracketsAtRtl", "(אב)", 1, "(בא)"},
                      DisplayCase{"PairedBracketsAroundLatin", "אב (cd) גד", 1, "דג (cd) בא"},
                      DisplayCase{"NumbersKeepTheirOrder", "אב 123 גד", 1, "דג 123 בא"},
                      DisplayCase{"MarksAreDropped", "a&RLM;b\u200E", 0, "ab"},
                      DisplayCase{"LinesOnTheirOwn", "אב\r\nגד", 1, "בא\nדג"},
                      DisplayCase{"ArabicWithDigits", "رقم 42 هنا", 1, nullptr},
                      DisplayCase{"ArabicInBrackets", "abc [سلام] def", 0, nullptr},
                      DisplayCase{"IsolatesInside", "\u2067abc\u2069 אב", 1, nullptr}),
    [](const ::testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

TEST(BBCodeDisplay, KeepsCodesWholeAndBesideTheTextTheyGovern) {
    const std::string shown = BidiInterface::GetBBCodeDisplay("[ff0000]אבג[-] def", 1);
    const size_t open = shown.find("[ff0000]");
    const size_t close = shown.find("[-]");
    ASSERT_NE(open, std::string::npos) << shown;
    ASSERT_NE(close, std::string::npos) << shown;
    const size_t text = shown.find("גבא");
    ASSERT_NE(text, std::string::npos) << shown;
    // A code may land on either side of the word, so both are accepted. The 8 and 3 are the
    // lengths of "[ff0000]" and "[-]", and positions count bytes.
    const bool besideOpen = text + std::string("גבא").size() == open || open + 8 == text;
    const bool besideClose = text + std::string("גבא").size() == close || close + 3 == text;
    EXPECT_TRUE(besideOpen && besideClose) << shown;
    // In UTF-8 the isolates U+2066 to U+2069 start with the byte E2, which neither Hebrew nor
    // ASCII text contains.
    EXPECT_EQ(shown.find('\xE2'), std::string::npos) << "isolate characters are left out";
}

TEST(BBCodeDisplay, UnbalancedClosingCodesStillComeOutWhole) {
    const std::string shown = BidiInterface::GetBBCodeDisplay("אב[-]גד[/b]", 1);
    EXPECT_NE(shown.find("[-]"), std::string::npos) << shown;
    EXPECT_NE(shown.find("[/b]"), std::string::npos) << shown;
    // Both sides come to 11 UTF-16 units, four letters and seven code characters, so no isolate is
    // left behind and no code is cut.
    EXPECT_EQ(Utf8ToUtf16(shown).size(), Utf8ToUtf16("אב[-]גד[/b]").size());
}

TEST(BBCodeDisplay, AutomaticLevelFollowsTheTextOutsideTheCodes) {
    // Level 2 asks for automatic detection. The first strong character outside the codes is the a,
    // giving level 0, where the codes stay in place and plain display gives the same text.
    EXPECT_EQ(BidiInterface::GetBBCodeDisplay("[b]abc[/b] אב", 2), BidiInterface::GetDisplay("[b]abc[/b] אב", 0));
    EXPECT_EQ(BidiInterface::GetBBCodeDisplay("no codes אב", 1), BidiInterface::GetDisplay("no codes אב", 1));
}

}  // namespace
