/*
 * Checks that a text field shows shaped Arabic on its label while its own value stays in typing
 * order. The fixture installs the Arabic hooks and builds a field with a child label. The tests
 * then set or edit the value and read both sides.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/WidgetInput.h"
#include "tests/support/WorldTest.h"
#include "ui/arabic/ArabicLabels.h"

namespace {

using engine::WidgetInput;

// beh, fatha, beh, a space and two digits, typed into a field.
const std::string kTyped = "\u0628\u064E\u0628 12";
// The same shaped right to left for the label: the vowel mark kept, the digits as typed.
const std::string kFixed = "12 \uFE90\u064E\uFE91";

struct FieldCase {
    const char* name;
    bool hideInput;
    WidgetInput::InputType inputType;
    std::string shown;
    friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }
};

class ArabicInputLabel : public testsupport::WorldTest, public ::testing::WithParamInterface<FieldCase> {
protected:
    void SetUp() override {
        InstallArabicLabels();
        engine::GameObject* object = engine::GameObject::Create("Field");
        // Nothing here hands the label to the field, so the tests rely on the field writing to
        // this child by itself.
        label = engine::GameObject::Create("Label", object->transform())->AddComponent<engine::Label>();
        field = object->AddComponent<WidgetInput>();
    }
    // The hooks are static, so if they stayed set they would reach the tests that run after this
    // one in the same process.
    void TearDown() override {
        WidgetInput::shownText = nullptr;
        engine::Widget::rightToLeftLanguage = nullptr;
        engine::Label::direction = {};
    }

    WidgetInput* field = nullptr;
    engine::Label* label = nullptr;
};

TEST_P(ArabicInputLabel, OnlyFieldsThatShowTheirTextShapeItOnTheLabel) {
    const FieldCase& c = GetParam();
    field->hideInput = c.hideInput;
    field->inputType = c.inputType;
    field->setValue(kTyped);
    EXPECT_EQ(label->text(), c.shown);
    EXPECT_EQ(field->value(), kTyped) << "the field keeps the text in typing order";
}

// The password row shows one star per character, marks included: beh, fatha, beh, space, 1 and 2
// give six, although the text is nine bytes long.
INSTANTIATE_TEST_SUITE_P(Fields, ArabicInputLabel,
                         ::testing::Values(FieldCase{"ShowsItsText", false, WidgetInput::InputType::Standard, kFixed},
                                           FieldCase{"HidesItsText", true, WidgetInput::InputType::Standard, kTyped},
                                           FieldCase{"Password", false, WidgetInput::InputType::Password, "******"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArabicInputLabel, EveryEditIsShapedAgainAndLatinTextStaysAsTyped) {
    field->hideInput = false;
    field->setValue(kTyped);
    // The three steps take off "2", "1" and the space, leaving beh, fatha, beh to be shaped from
    // the stored typing order.
    field->Backspace();
    field->Backspace();
    field->Backspace();
    EXPECT_EQ(label->text(), "\uFE90\u064E\uFE91");
    field->setValue("abc 12");
    EXPECT_EQ(label->text(), "abc 12");
}

}  // namespace
