/*
 * Checks how a text's grey, dark and origin filters change its colour and flags, and when the grey
 * default material is used. Each parameterised case applies a sequence of filters to one starting
 * colour and compares the end state, which shows how a filter treats the one before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/canvas/Text.h"
#include "tests/support/CanvasFixture.h"

namespace {

using engine::Color;

// The alpha of 0.25 matters: both filters are expected to produce alpha 1, and returning to the
// origin has to bring 0.25 back.
constexpr Color kStart{0.5f, 1, 0, 0.25f};
// Weighted sum of red and green, 0.1495 + 0.587 = 0.7365; blue is 0 and adds nothing.
constexpr float kLuma = 0.299f * 0.5f + 0.587f * 1;

struct FilterCase {
    std::string name;
    std::vector<std::function<void(engine::Text&)>> steps;
    Color expected;
    // The two flags expected after the last step; in the cases below they are not both set.
    bool grey;
    bool dark;
};

void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.name; }

void grey(engine::Text& t) { t.ApplyGrey(); }
void dark(engine::Text& t) { t.ApplyDark(0.5f); }
void origin(engine::Text& t) { t.ApplyOrigin(); }

class TextFilters : public testsupport::CanvasTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(TextFilters, ColourAfterTheSequence) {
    auto* text = Element("label", {100, 20})->AddComponent<engine::Text>();
    text->setColor(kStart);
    for (const auto& step : GetParam().steps) step(*text);
    EXPECT_EQ(text->color(), GetParam().expected);
    EXPECT_EQ(text->isCoveredGrey, GetParam().grey);
    EXPECT_EQ(text->isCoveredDary, GetParam().dark);
}

// Dark after grey gives 0.5 * 0.5 = 0.25 for red; starting from the grey it would be about 0.37.
// The cases that repeat a filter and then restore show that the second application does not
// replace the remembered colour with a filtered one.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TextFilters,
    ::testing::Values(FilterCase{"Grey", {grey}, {kLuma, kLuma, kLuma, 1}, true, false},
                      FilterCase{"GreyTwiceThenOrigin", {grey, grey, origin}, kStart, false, false},
                      FilterCase{"DarkAfterGreyStartsFromTheOriginalColour", {grey, dark}, {0.25f, 0.5f, 0, 1}, false, true},
                      FilterCase{"GreyAfterDark", {dark, grey}, {kLuma, kLuma, kLuma, 1}, true, false},
                      FilterCase{"DarkTwiceKeepsTheFirst", {dark, dark, origin}, kStart, false, false},
                      FilterCase{"OriginWithoutAFilterChangesNothing", {origin}, kStart, false, false}),
    [](const auto& info) { return info.param.name; });

using GreyMaterial = testsupport::CanvasTest;

TEST_F(GreyMaterial, IsTheDefaultOnlyWhileAskedFor) {
    auto* image = Element("icon", {10, 10})->AddComponent<engine::Text>();
    EXPECT_EQ(image->material(), engine::Text::DefaultTextMaterial());
    image->setIsUseGrayMat(true);
    const auto& gray = engine::Graphic::DefaultGrayMaterial();
    EXPECT_EQ(image->material(), gray);
    EXPECT_EQ(gray->name(), "Default Gray UI");
    EXPECT_TRUE(gray->IsKeywordEnabled(engine::Graphic::kGrayKeyword));
    EXPECT_TRUE(gray->hideAndDontSave);
    // The keyword belongs to the separate grey material; enabling it on the shared default would
    // turn other graphics grey too.
    EXPECT_FALSE(engine::Graphic::DefaultGraphicMaterial()->IsKeywordEnabled(engine::Graphic::kGrayKeyword));
    auto own = std::make_shared<engine::Material>("own", nullptr);
    // The grey setting is still on here, so this shows that it affects the choice of default and
    // does not override an explicit material.
    image->setMaterial(own);
    EXPECT_EQ(image->material(), own);  // an assigned material wins
}

}  // namespace
