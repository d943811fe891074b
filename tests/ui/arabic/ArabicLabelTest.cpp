/*
 * Tests what the installed Arabic hooks do to a label when UpdateGeometry runs: reordering its
 * text, swapping its alignment and mirroring its transform. Each of these needs a flag on the
 * label and also the language switch VQRCore::IsArabic. The tests set the flags first, call
 * UpdateGeometry, and then read the processed text, alignment or scale.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/VQRCore.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/WidgetInput.h"
#include "tests/support/TableFont.h"
#include "tests/support/WorldTest.h"
#include "ui/arabic/ArabicLabels.h"
#include "ui/arabic/BidiInterface.h"

namespace {

using engine::Label;
using engine::WidgetPivot;
using Alignment = Label::Alignment;

class ArabicLabels : public testsupport::WorldTest {
protected:
    void SetUp() override {
        InstallArabicLabels();
        VQRCore::IsArabic = true;
    }
    // The language switch and the hooks are static and outlive the fixture, so they are put back
    // here or later tests would lay out their labels as Arabic.
    void TearDown() override {
        VQRCore::IsArabic = false;
        engine::Widget::rightToLeftLanguage = nullptr;
        engine::WidgetInput::shownText = nullptr;
        Label::direction = {};
    }
    // The default width of 400 keeps the short texts on one line at ten units a letter; the
    // wrapping test passes a narrow width instead.
    Label* MakeLabel(const std::string& text, int width = 400) {
        auto* label = engine::GameObject::Create("label")->AddComponent<Label>();
        label->font = testsupport::TableFont();
        label->fontSize = 10;
        label->width = width;
        label->height = 100;
        label->setText(text);
        return label;
    }
};

TEST_F(ArabicLabels, AnOptedInLabelShowsItsTextInDisplayOrder) {
    Label* label = MakeLabel("[ff0000]אבג[-] abc");
    label->AutoFixArabic = true;
    label->UpdateGeometry();
    EXPECT_EQ(label->mBaseLevel, 1);
    // The expected string comes from BidiInterface itself, so this checks that the label passes on
    // its raw text with level 1, not the order as such.
    EXPECT_EQ(label->processedText(), BidiInterface::GetBBCodeDisplay("[ff0000]אבג[-] abc", 1));
    // The same label is laid out again, so the level must be worked out anew: with codes read as
    // plain text, the first strong character is the Latin f.
    label->supportEncoding = false;
    label->UpdateGeometry();
    EXPECT_EQ(label->mBaseLevel, 0);  // the code's letters now count
}

TEST_F(ArabicLabels, ALabelThatDoesNotOptInOrALeftToRightLanguageKeepsItsText) {
    Label* label = MakeLabel("אבג abc");
    label->UpdateGeometry();
    EXPECT_EQ(label->processedText(), "אבג abc");
    // The two conditions are tried one at a time: first the language without the opt-in, now the
    // opt-in without the language.
    label->AutoFixArabic = true;
    VQRCore::IsArabic = false;
    label->UpdateGeometry();
    EXPECT_EQ(label->processedText(), "אבג abc");
}

TEST_F(ArabicLabels, WrappedRightToLeftLinesReadTopToBottomInReadingOrder) {
    // Ten units per letter: three letters and a blank fit one 35-wide line.
    Label* label = MakeLabel("אבג דהו", 35);
    label->AutoFixArabic = true;
    label->UpdateGeometry();
    // Lines must be broken before they are reordered. Reversing the whole text first would put the
    // second word at the start, and so on the top line.
    EXPECT_EQ(label->processedText(), "גבא\nוהד");
}

// The pivot decides in the rows with Automatic alignment, where a left pivot gives Right and a
// right pivot gives Left. An explicit Left or Right swaps whatever the pivot is, and Center stays.
struct FlipCase {
    const char* name;
    Alignment alignment;
    WidgetPivot pivot;
    Alignment flipped;
};

class FlippedAlignment : public ArabicLabels, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(FlippedAlignment, SwapsOnceForThePivot) {
    Label* label = MakeLabel("abc");
    label->isflipVert = true;
    label->alignment = GetParam().alignment;
    label->pivot = GetParam().pivot;
    label->UpdateGeometry();
    EXPECT_EQ(label->alignment, GetParam().flipped);
    // A second swap would turn the result back into the starting alignment, so a repeated layout
    // must leave it alone.
    label->UpdateGeometry();
    EXPECT_EQ(label->alignment, GetParam().flipped) << "set up once only";
}

INSTANTIATE_TEST_SUITE_P(
    Pivots, FlippedAlignment,
    ::testing::Values(FlipCase{"LeftBecomesRight", Alignment::Left, WidgetPivot::Center, Alignment::Right},
                      FlipCase{"RightBecomesLeft", Alignment::Right, WidgetPivot::Left, Alignment::Left},
                      FlipCase{"CenterStays", Alignment::Center, WidgetPivot::Left, Alignment::Center},
                      FlipCase{"AutoTopLeft", Alignment::Automatic, WidgetPivot::TopLeft, Alignment::Right},
                      FlipCase{"AutoLeft", Alignment::Automatic, WidgetPivot::Left, Alignment::Right},
                      FlipCase{"AutoBottomLeft", Alignment::Automatic, WidgetPivot::BottomLeft, Alignment::Right},
                      FlipCase{"AutoTopRight", Alignment::Automatic, WidgetPivot::TopRight, Alignment::Left},
                      FlipCase{"AutoRight", Alignment::Automatic, WidgetPivot::Right, Alignment::Left},
                      FlipCase{"AutoBottomRight", Alignment::Automatic, WidgetPivot::BottomRight, Alignment::Left},
                      FlipCase{"AutoCenterStays", Alignment::Automatic, WidgetPivot::Center, Alignment::Automatic}),
    [](const ::testing::TestParamInfo<FlipCase>& info) { return std::string(info.param.name); });

TEST_F(ArabicLabels, AMarkedWidgetMirrorsOnceAndNotInALeftToRightLanguage) {
    Label* label = MakeLabel("abc");
    label->isArabicFlip = true;
    label->UpdateGeometry();
    label->UpdateGeometry();
    // Mirroring on both updates would multiply x by -1 twice and bring it back to 1.
    EXPECT_EQ(label->transform()->localScale().x, -1);
    // The switch goes off before the second label has its first update, because the flip is set up
    // just once per label.
    VQRCore::IsArabic = false;
    Label* other = MakeLabel("abc");
    other->isArabicFlip = true;
    other->isflipVert = true;
    other->alignment = Alignment::Left;
    other->UpdateGeometry();
    EXPECT_EQ(other->transform()->localScale().x, 1);
    EXPECT_EQ(other->alignment, Alignment::Left);
}

}  // namespace
