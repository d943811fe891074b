/*
 * Checks text editing in WidgetInput at two levels. A table of cases runs Insert on a bare field
 * and compares value, caret and change count. A fixture then adds a child label and simulated
 * touches to cover deletion, replacement, password display and focus. Strings are written in
 * UTF-8, while carets, selections and the limit count UTF-16 units.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Application.h"
#include "engine/text/Utf16.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/WidgetInput.h"
#include "engine/widgets/WidgetSelection.h"
#include "tests/support/WidgetFixture.h"

namespace {

using engine::WidgetInput;
using Validation = WidgetInput::Validation;

const std::string kGrin = "\xF0\x9F\x98\x80";  // two UTF-16 units

// Text inserted at the caret of a field that held `before`, with its validation and limit.
struct InsertCase {
    const char* name;
    Validation validation;
    int limit;
    std::string before;
    std::string typed;
    std::string after;
    // Expected caret in UTF-16 units, not bytes: "ab" plus the emoji takes 6 bytes but puts the
    // caret at 4.
    int caret;
    // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
    // struct's raw bytes.
    friend void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }
};

class WidgetInputInsert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(WidgetInputInsert, KeepsWhatPassesValidationAndFits) {
    const InsertCase& c = GetParam();
    engine::World world;
    auto* field = engine::GameObject::Create("Field")->AddComponent<WidgetInput>();
    field->setValue(c.before);
    field->validation = c.validation;
    field->characterLimit = c.limit;
    int changes = 0;
    // Attached after setValue, so only changes made by Insert are counted.
    field->onChange.AddListener([&] { ++changes; });
    field->Insert(engine::Utf8ToUtf16(c.typed));
    EXPECT_EQ(field->value(), c.after);
    EXPECT_EQ(field->selectionEnd(), c.caret);
    // One Insert raises one event however many characters it adds, and none when everything typed
    // is rejected.
    EXPECT_EQ(changes, c.after != c.before ? 1 : 0);
}

// A limit of 0 means no limit. With a limit of 3, "ab" leaves room for one unit but the emoji
// needs two, so it is dropped whole. "-1a2-3" loses the letter and the second minus, giving
// "-123".
INSTANTIATE_TEST_SUITE_P(
    Fields, WidgetInputInsert,
    ::testing::Values(InsertCase{"AnyTextWithoutValidation", Validation::None, 0, "a", "b c!", "ab c!", 5},
                      InsertCase{"TheLimitCutsTheRest", Validation::None, 4, "ab", "cdef", "abcd", 4},
                      InsertCase{"AFullFieldTakesNothing", Validation::None, 2, "ab", "c", "ab", 2},
                      InsertCase{"AnEmojiIsNotSplitAtTheLimit", Validation::None, 3, "ab", kGrin, "ab", 2},
                      InsertCase{"AnEmojiThatFitsGoesInWhole", Validation::None, 4, "ab", kGrin, "ab" + kGrin, 4},
                      InsertCase{"IntegersKeepDigitsAndALeadingSign", Validation::Integer, 0, "", "-1a2-3", "-123", 4},
                      InsertCase{"FloatsKeepOneDecimalPoint", Validation::Float, 0, "1", ".5.2", "1.52", 4},
                      InsertCase{"AlphanumericDropsTheRest", Validation::Alphanumeric, 0, "", "a-b_1 2", "ab12", 4}),
    [](const auto& info) { return std::string(info.param.name); });

class WidgetInputEditing : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        field = Touchable("Field", 100, 30)->gameObject()->AddComponent<WidgetInput>();
        // Nothing hands the label to the field: it is added as a child after the component, and
        // the tests expect the field to find it there.
        label = engine::GameObject::Create("Label", field->transform())->AddComponent<engine::Label>();
    }
    void TearDown() override {
        // The selection is static, so it is cleared before the base fixture shuts down and cannot
        // carry over into the next test.
        engine::WidgetSelection::ResetForTests();
        WidgetTest::TearDown();
    }
    WidgetInput* field = nullptr;
    engine::Label* label = nullptr;
};

TEST_F(WidgetInputEditing, BackspaceRemovesTheSelectionOrOneUnitBeforeTheCaret) {
    field->setValue("hello");
    // The end is exclusive: 1 to 4 covers "ell", leaving "ho" with the caret at 1, so the next
    // Backspace takes the "h".
    field->Select(1, 4);
    field->Backspace();
    EXPECT_EQ(field->value(), "ho");
    EXPECT_EQ(field->selectionStart(), 1);
    EXPECT_EQ(field->selectionEnd(), 1);
    field->Backspace();
    EXPECT_EQ(field->value(), "o");
    field->Backspace();
    EXPECT_EQ(field->value(), "o") << "nothing before the caret";
    EXPECT_EQ(label->text(), "o") << "the label follows the field";
}

TEST_F(WidgetInputEditing, InsertReplacesTheSelection) {
    field->setValue("one two");
    field->Select(4, 7);
    field->Insert(u"three");
    EXPECT_EQ(field->value(), "one three");
    EXPECT_EQ(field->selectionEnd(), 9);
}

TEST_F(WidgetInputEditing, APasswordShowsOneMarkPerCharacter) {
    field->inputType = WidgetInput::InputType::Password;
    field->setValue("pa" + kGrin);
    EXPECT_EQ(label->text(), "***");
}

// Off a phone no keyboard opens; selection still follows the touches.
TEST_F(WidgetInputEditing, ATouchSelectsTheFieldAndATouchElsewhereDeselectsIt) {
    engine::ApplicationInfo desktop;
    desktop.platform = engine::RuntimePlatform::LinuxPlayer;
    engine::Application::Configure(desktop);
    std::vector<std::string> heard;
    engine::EventListener::Get(*field->gameObject())->onSelect = [&](engine::GameObject*, bool on) {
        heard.push_back(on ? "selected" : "deselected");
    };
    touches.Tap(Screen({0, 0}));
    EXPECT_TRUE(field->isSelected());
    EXPECT_EQ(field->keyboard(), nullptr);
    EXPECT_EQ(engine::WidgetSelection::selected(), field->gameObject());
    touches.Tap(Screen({150, 100}));
    EXPECT_FALSE(field->isSelected());
    EXPECT_EQ(engine::WidgetSelection::selected(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"selected", "deselected"}));
    // Restores the default application settings, which are static and would otherwise stay on
    // desktop for later tests.
    engine::Application::Configure({});
}

}  // namespace
