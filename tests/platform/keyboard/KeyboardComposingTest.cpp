/*
 * Feeds scripted input method messages, frame by frame, into a selected field and checks where
 * they leave it. All messages of one frame are merged into a single edit: how many units to delete
 * left of the caret, the text to insert and how much of it is still being composed. The field
 * applies that edit and keeps the composing part selected, so the next frame can replace it. Each
 * case therefore checks the last edit as well as the resulting text, selection and label.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/keyboard/KeyboardFixture.h"

namespace {

using namespace keyboardtest;
using Frames = std::vector<std::vector<Message>>;

// The Java input method's messages, one list per frame, into a selected field that held
// `initial`; then the field's text and selection and the edit it took in the last frame.
struct Typing {
    const char* name;
    std::string initial;
    Frames frames;
    std::string text;
    int selectionStart;
    int selectionEnd;  // the caret
    // Units deleted to the left, text inserted, and length of the composing part that stays
    // selected.
    Edit last;
    bool stillSelected = true;
    int submits = 0;
    friend void PrintTo(const Typing& t, std::ostream* os) { *os << t.name; }
};

class KeyboardComposing : public KeyboardTest, public ::testing::WithParamInterface<Typing> {};

TEST_P(KeyboardComposing, TheFieldEndsWithTheTextAndSelectionTyped) {
    const Typing& t = GetParam();
    field->setValue(t.initial);
    // Selected after the value is set, so typing starts behind the initial text.
    SelectField(field);
    ASSERT_NE(field->keyboard(), nullptr);
    // Plays all frames but the last; the last one goes through FrameSeen so that its edit can be
    // compared. A case needs at least one frame, because back() on an empty list is undefined.
    for (size_t i = 0; i + 1 < t.frames.size(); ++i) Frame(t.frames[i]);
    EXPECT_EQ(FrameSeen(t.frames.back()), t.last);
    EXPECT_EQ(field->value(), t.text);
    EXPECT_EQ(field->selectionStart(), t.selectionStart);
    EXPECT_EQ(field->selectionEnd(), t.selectionEnd);
    EXPECT_EQ(LabelText(), t.text);
    EXPECT_EQ(field->isSelected(), t.stillSelected);
    EXPECT_EQ(submits, t.submits);
}

// Going from "ka" to "kan" deletes the 2 units taken before and inserts all 3 again. When "ab" and
// the commit of "x" share a frame, the field never saw "ab", so nothing is deleted. After "hel"
// plus the composed "lo", Delete(3, 0) removes both composed letters and one older "l", leaving
// "he".
INSTANTIATE_TEST_SUITE_P(
    MessagesPerFrame, KeyboardComposing,
    ::testing::Values(
        Typing{"ComposingGrowsLetterByLetterAndStaysSelected", "",
               {{Compose("k")}, {Compose("ka")}, {Compose("kan")}}, "kan", 0, 3, {2, "kan", 3}},
        Typing{"CommittingTheComposedLettersLeavesThemUnselected", "",
               {{Compose("k")}, {Compose("ka")}, {Compose("kan")}, {Commit("kan")}}, "kan", 3, 3, {3, "kan", 0}},
        Typing{"ACommitInTheComposingFrameReplacesTheComposedLetters", "",
               {{Compose("ab"), Commit("x")}}, "x", 1, 1, {0, "x", 0}},
        Typing{"ComposingAgainDeletesWhatTheFieldTookLastFrame", "hi ",
               {{Compose("ab")}, {Compose("abc")}}, "hi abc", 3, 6, {2, "abc", 3}},
        Typing{"DeletingMoreThanTheComposingSpanDeletesInTheField", "hel",
               {{Compose("lo")}, {Delete(3, 0)}}, "he", 2, 2, {3, "", 0}},
        Typing{"DeletingAroundTheCaretIgnoresTheTextAfterIt", "",
               {{Commit("abc"), Delete(2, 5)}}, "a", 1, 1, {0, "a", 0}},
        Typing{"AComposingRegionSelectsCommittedTextAgain", "",
               {{Commit("word")}, {Region(4)}}, "word", 0, 4, {0, "", 4}},
        Typing{"HidingTheKeyboardSubmitsAndDeselects", "",
               {{Commit("done")}, {Visible(false)}}, "done", 4, 4, {0, "", 0}, false, 1},
        // An emoji is two UTF-16 units, as the Java input method counts it.
        Typing{"AnEmojiCountsTwoUnitsWhenReplaced", "hi",
               {{Compose("\xF0\x9F\x98\x80")}, {Commit("\xF0\x9F\x98\x83")}}, "hi\xF0\x9F\x98\x83", 4, 4,
               {2, "\xF0\x9F\x98\x83", 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
