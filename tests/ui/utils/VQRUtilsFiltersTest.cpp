/*
 * Checks the colour filters that VQRUtils runs over a panel's subtree, and the levelling of label
 * depths. Grey, dark and origin act on canvas graphics: images get a tint and a material switch,
 * while texts get a colour worked out from their own. UseFilter and RemoveFilter differ in reach,
 * one recolouring canvas images and the other resetting widgets. The dark filter also reads a
 * static default colour, which the fixture resets after each test.
 */
#include <gtest/gtest.h>

#include "core/VQRUtils.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/Text.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/SpriteWidget.h"
#include "tests/support/CanvasFixture.h"

namespace {

using engine::Color;
using engine::GameObject;

// A panel with an image and a text, and a child with its own image, raw image and text.
class ColourFilters : public testsupport::CanvasTest {
protected:
    void SetUp() override {
        testsupport::CanvasTest::SetUp();
        panel = Element("panel", {100, 100});
        child = Element("child", {50, 50}, {}, panel);
        panelImage = panel->AddComponent<engine::Image>();
        panelText = Element("label", {80, 20}, {}, panel)->AddComponent<engine::Text>();
        childImage = child->AddComponent<engine::Image>();
        childRaw = Element("raw", {10, 10}, {}, child)->AddComponent<engine::RawImage>();
        panelText->setColor(kText);
    }
    void TearDown() override {
        // The default dark colour is static, so the value one test sets would otherwise leak into
        // the next.
        VQRUtils::defaultDarkColor = {0.6f, 0.6f, 0.6f, 1};
        testsupport::CanvasTest::TearDown();
    }
    // The three channels differ, so a greyed, darkened or restored text can be told apart from the
    // original.
    static constexpr Color kText{1, 0.5f, 0, 1};

    GameObject* panel = nullptr;
    GameObject* child = nullptr;
    engine::Image* panelImage = nullptr;
    engine::Text* panelText = nullptr;
    engine::Image* childImage = nullptr;
    engine::RawImage* childRaw = nullptr;
};

TEST_F(ColourFilters, GreyThenOriginRestoresTintsMaterialsAndTextColours) {
    VQRUtils::ApplyChildrenGrey(panel, {});
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(panelImage), static_cast<engine::Graphic*>(childRaw)}) {
        EXPECT_EQ(g->color(), (Color{0, 0, 0, 1}));
        EXPECT_TRUE(g->isUseGrayMat());
    }
    // The grey is the weighted brightness of kText: 0.299 + 0.2935 = 0.5925. Blue is 0 and adds
    // nothing, so its term is left out.
    const float y = 0.299f * 1 + 0.587f * 0.5f;
    EXPECT_EQ(panelText->color(), (Color{y, y, y, 1}));
    VQRUtils::ApplyChildrenOrigin(panel);
    EXPECT_EQ(childImage->color(), (Color{1, 1, 1, 1}));
    EXPECT_FALSE(childImage->isUseGrayMat());
    EXPECT_FALSE(childRaw->isUseGrayMat());
    EXPECT_EQ(panelText->color(), kText);
}

TEST_F(ColourFilters, AnExceptedObjectKeepsItsOwnLooksButNotItsChildren) {
    // The exception covers the listed object alone. The label needs its own entry although it sits
    // under the panel, and the child, which is not listed, turns grey.
    VQRUtils::ApplyChildrenGrey(panel, {panel, panelText->gameObject()});
    EXPECT_EQ(panelImage->color(), (Color{1, 1, 1, 1}));
    EXPECT_FALSE(panelImage->isUseGrayMat());
    EXPECT_EQ(panelText->color(), kText);
    EXPECT_EQ(childImage->color(), (Color{0, 0, 0, 1}));
    EXPECT_TRUE(childImage->isUseGrayMat());
}

TEST_F(ColourFilters, DarkAtSixTenthsUsesTheDefaultDarkColourAndOtherScalesTheirOwn) {
    VQRUtils::defaultDarkColor = {0.7f, 0.2f, 0.1f, 1};
    VQRUtils::ApplyChildrenDark(panel, 0.6f, {});
    EXPECT_EQ(childImage->color(), (Color{0.7f, 0.2f, 0.1f, 1}));
    // Images take the default dark colour as it is, but the text is scaled from its own colour: 1,
    // 0.5, 0 times 0.6 gives 0.6, 0.3, 0.
    EXPECT_EQ(panelText->color(), (Color{0.6f, 0.3f, 0, 1}));
    // The second call does not build on the first: the raw image ends at exactly 0.5, not at a
    // product of both tints.
    VQRUtils::ApplyChildrenDark(panel, 0.5f, {});
    EXPECT_EQ(childRaw->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(ColourFilters, TheSubtreeFiltersSkipInactiveObjectsButUseFilterDoesNot) {
    child->SetActive(false);
    VQRUtils::ApplyChildrenGrey(panel, {});
    EXPECT_EQ(childImage->color(), (Color{1, 1, 1, 1}));
    VQRUtils::UseFilter(panel, {0.2f, 0.3f, 0.4f, 1});
    EXPECT_EQ(childImage->color(), (Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(childRaw->color(), (Color{1, 1, 1, 1}));  // images only
}

TEST_F(ColourFilters, RemoveFilterWorksOnTheWidgetKitOnly) {
    VQRUtils::UseFilter(panel, {0.2f, 0.3f, 0.4f, 1});
    // The colour is read after UseFilter, so the later check holds whatever that call did to the
    // text.
    const Color greyText = panelText->color();
    auto* sprite = GameObject::Create("sprite", panel->transform())->AddComponent<engine::SpriteWidget>();
    sprite->color = {0, 1, 0, 1};
    auto* label = GameObject::Create("label", panel->transform())->AddComponent<engine::Label>();
    label->color = {0.5f, 0.5f, 1, 1};
    label->ApplyGrey();
    VQRUtils::RemoveFilter(panel);
    EXPECT_EQ(panelImage->color(), (Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(panelText->color(), greyText);
    EXPECT_EQ(sprite->color, (Color{1, 1, 1, 1}));
    // The label gets back the colour it had before ApplyGrey, whereas the sprite is reset to white
    // and loses its green.
    EXPECT_EQ(label->color, (Color{0.5f, 0.5f, 1, 1}));
}

TEST_F(ColourFilters, LabelDepthsAreLevelledToTheHighest) {
    GameObject* root = GameObject::Create("labels");
    std::vector<engine::Label*> labels;
    for (int depth : {3, 7, 4}) {
        labels.push_back(GameObject::Create("l", root->transform())->AddComponent<engine::Label>());
        labels.back()->depth = depth;
    }
    VQRUtils::AdjustLabelDepth(root);
    for (const engine::Label* label : labels) EXPECT_EQ(label->depth, 7);
    // A null root must be accepted without a crash.
    VQRUtils::AdjustLabelDepth(nullptr);
}

}  // namespace
