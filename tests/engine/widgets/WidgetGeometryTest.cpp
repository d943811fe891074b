/*
 * Covers the widget kit from single widgets up to panels, scroll views, root scaling and tweens,
 * comparing results with numbers worked out by hand. The fixture's helpers place sprites and
 * labels under the shared root, and most tests then set properties and call UpdateGeometry or
 * Refresh themselves, because geometry is checked without running frames. Tween tests do the
 * opposite and advance time through Frames. Vertices, texture coordinates and colours are stored
 * four to a quad, so index 8 begins the third quad.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/Tweens.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetKit.h"
#include "tests/support/WidgetFixture.h"

namespace {

using engine::GameObject;
using engine::Label;
using engine::SpriteWidget;
using engine::Vector3;

class WidgetGeometry : public testsupport::WidgetTest {
protected:
    SpriteWidget* Sprite(int w, int h, SpriteWidget::Type type) {
        GameObject* atlasObject = GameObject::Create("atlas");
        auto* atlas = atlasObject->AddComponent<engine::WidgetAtlas>();
        atlas->textureWidth = 100;
        atlas->textureHeight = 100;
        // A frame of 30 by 30 pixels at the top left of the texture, with borders of 10 on all
        // sides.
        atlas->sprites.push_back({"frame", 0, 0, 30, 30, 10, 10, 10, 10});
        SpriteWidget* sprite = GameObject::Create("sprite", root->transform())->AddComponent<SpriteWidget>();
        sprite->atlas = atlas;
        sprite->spriteName = "frame";
        sprite->width = w;
        sprite->height = h;
        sprite->type = type;
        return sprite;
    }
    // With this font at size 10 the tests count a letter as 10 units wide, a space as 5 and a line
    // as 10 high. The top left pivot makes the text start at the origin and run downwards.
    Label* MakeLabel(const std::string& text, int w, int h) {
        Label* label = GameObject::Create("label", root->transform())->AddComponent<Label>();
        label->font = TableFont();
        label->fontSize = 10;
        label->width = w;
        label->height = h;
        label->pivot = engine::WidgetPivot::TopLeft;
        label->setText(text);
        return label;
    }
};

TEST_F(WidgetGeometry, SlicedSpriteKeepsItsBorders) {
    SpriteWidget* sprite = Sprite(100, 60, SpriteWidget::Type::Sliced);
    sprite->UpdateGeometry();
    const auto& g = sprite->geometry();
    ASSERT_EQ(g.quadCount(), 9);
    EXPECT_EQ(g.verts[0], (Vector3{-50, -30, 0}));
    // The border keeps its 10 units at any widget size: -50 + 10 and -30 + 10.
    EXPECT_EQ(g.verts[2], (Vector3{-40, -20, 0}));
    EXPECT_FLOAT_EQ(g.uvs[2].x, 0.1f);   // the 10-pixel border of a 100-pixel texture
    // v is 1 at the texture's top, so the bottom of a 30-pixel sprite is at 1 - 0.3.
    EXPECT_FLOAT_EQ(g.uvs[0].y, 0.7f);   // sprites are placed from the texture's top
    sprite->centerVisible = false;
    sprite->UpdateGeometry();
    EXPECT_EQ(sprite->geometry().quadCount(), 8);
}

TEST_F(WidgetGeometry, FilledAndTiledSprites) {
    SpriteWidget* bar = Sprite(100, 20, SpriteWidget::Type::Filled);
    bar->fillAmount = 0.25f;
    bar->UpdateGeometry();
    ASSERT_EQ(bar->geometry().quadCount(), 1);
    // A quarter of 100 units, counted from the left edge at -50. Inverted, the same 25 units are
    // kept at the right end and start at 25.
    EXPECT_FLOAT_EQ(bar->geometry().verts[2].x, -25);
    bar->invert = true;
    bar->UpdateGeometry();
    EXPECT_FLOAT_EQ(bar->geometry().verts[0].x, 25);
    // 75 units hold two and a half tiles of 30. Index 10 is the top right corner of the third
    // tile, where 15 of 30 pixels give u = 0.15.
    SpriteWidget* tiles = Sprite(75, 30, SpriteWidget::Type::Tiled);
    tiles->UpdateGeometry();
    EXPECT_EQ(tiles->geometry().quadCount(), 3);
    EXPECT_FLOAT_EQ(tiles->geometry().uvs[10].x, 0.15f);  // the last tile shows half the sprite
}

TEST_F(WidgetGeometry, LabelWrapsAndColoursWithInlineCodes) {
    Label* label = MakeLabel("ab [ff0000]cd[-] e", 40, 100);
    label->UpdateGeometry();
    // The codes take no width: "ab cd" needs 45 units and breaks at 40, while "cd e" needs 35 and
    // stays on one line.
    EXPECT_EQ(label->processedText(), "ab\n[ff0000]cd[-] e");
    const auto& g = label->geometry();
    // Spaces and line breaks produce no quads, so the five letters are quads 0 to 4.
    ASSERT_EQ(g.quadCount(), 5);
    EXPECT_EQ(g.cols[8], (engine::Color{1, 0, 0, 1}));  // "c"
    EXPECT_EQ(g.cols[16], (engine::Color{1, 1, 1, 1}));  // "e", after the colour was popped
    EXPECT_EQ(g.verts[9], (Vector3{0, -10, 0}));          // "c" starts the second line at the top-left pivot
    EXPECT_FLOAT_EQ(label->printedSize().y, 20);
}

TEST_F(WidgetGeometry, LabelOverflowModes) {
    Label* clamped = MakeLabel("aaaa bbbb cccc", 40, 25);
    clamped->overflowMethod = Label::Overflow::ClampContent;
    clamped->UpdateGeometry();
    // Each word fills the 40 units and takes its own line. A height of 25 has room for two lines
    // of 10, so the third word is dropped and eight letters remain.
    EXPECT_EQ(clamped->geometry().quadCount(), 8);
    Label* free = MakeLabel("aaaa bbbb", 10, 10);
    free->overflowMethod = Label::Overflow::ResizeFreely;
    free->UpdateGeometry();
    // Eight letters and one space: 80 + 5. The starting size of 10 by 10 does not limit the text.
    EXPECT_EQ(free->width, 85);
    EXPECT_EQ(free->height, 10);
}

TEST_F(WidgetGeometry, LabelEffectsDrawCopiesUnderTheLetters) {
    Label* label = MakeLabel("ab", 100, 20);
    for (auto [effect, copies] : {std::pair{Label::Effect::Shadow, 1}, {Label::Effect::Outline, 4}, {Label::Effect::Outline8, 8}}) {
        label->effectStyle = effect;
        label->UpdateGeometry();
        // Each copy repeats both letters, giving 4, 10 and 18 quads.
        EXPECT_EQ(label->geometry().quadCount(), 2 * (copies + 1));
    }
    label->effectStyle = Label::Effect::Shadow;
    label->effectDistance = {3, 3};
    label->UpdateGeometry();
    const auto& g = label->geometry();
    // Copies come first in the arrays so that the letters are drawn over them. Quads 0 and 1 are
    // the shadow, moved by 3 right and 3 down from (0, -10), and quad 2 at index 8 is the letter
    // itself.
    EXPECT_EQ(g.verts[0], (Vector3{3, -13, 0}));  // the shadow lies right and below
    EXPECT_EQ(g.cols[0], label->effectColor);
    EXPECT_EQ(g.verts[8], (Vector3{0, -10, 0}));
}

TEST_F(WidgetGeometry, LabelFiltersRestoreTheColourFromBeforeThem) {
    Label* label = MakeLabel("a", 10, 10);
    label->color = {0.5f, 1, 0, 0.5f};
    label->effectStyle = Label::Effect::Outline;
    label->effectColor = {0, 0, 1, 1};
    label->ApplyGrey();
    // Grey is the weighted sum of the channels, here 0.299 of half red plus 0.587 of full green.
    // The pure blue effect colour leaves just its weight of 0.114, and both alphas become 1.
    const float y = 0.299f * 0.5f + 0.587f;
    EXPECT_EQ(label->color, (engine::Color{y, y, y, 1}));
    EXPECT_EQ(label->effectColor, (engine::Color{0.114f, 0.114f, 0.114f, 1}));
    label->ApplyDark(0.5f);  // one flag covers both filters: nothing changes
    EXPECT_EQ(label->color, (engine::Color{y, y, y, 1}));
    label->ApplyOrigin();
    EXPECT_EQ(label->color, (engine::Color{0.5f, 1, 0, 0.5f}));
    EXPECT_EQ(label->effectColor, (engine::Color{0, 0, 1, 1}));
    // Restoring also cleared the flag, so this filter takes effect. It halves the colour channels
    // but sets alpha to 1 instead of halving it.
    label->ApplyDark(0.5f);
    EXPECT_EQ(label->color, (engine::Color{0.25f, 0.5f, 0, 1}));
}

TEST_F(WidgetGeometry, ButtonSetTextFindsItsLabelAndStylesIt) {
    GameObject* buttonObject = GameObject::Create("btn", root->transform());
    auto* button = buttonObject->AddComponent<engine::WidgetButton>();
    button->SetText("none yet", true);  // no label: nothing happens
    Label* label = GameObject::Create("caption", buttonObject->transform())->AddComponent<Label>();
    // The label was added after the first call, so the button must look for it again and not
    // remember that none was found.
    button->SetText("Go", false);
    EXPECT_EQ(label->text(), "Go");
    EXPECT_EQ(label->effectStyle, Label::Effect::None);
    button->SetText("Go!", true);
    EXPECT_EQ(label->effectStyle, Label::Effect::Shadow);
    EXPECT_EQ(label->effectDistance, (engine::Vector2{3, 3}));
}

TEST_F(WidgetGeometry, PanelBatchesByMaterialInDepthOrderAndCullsOutsideItsClip) {
    auto red = std::make_shared<engine::Material>("red", nullptr);
    auto blue = std::make_shared<engine::Material>("blue", nullptr);
    auto add = [&](int depth, std::shared_ptr<engine::Material> m, Vector3 at) {
        SpriteWidget* s = Sprite(20, 20, SpriteWidget::Type::Simple);
        s->depth = depth;
        s->material = m;
        s->transform()->setLocalPosition(at);
    };
    // Added out of depth order on purpose. Sorted, they are red, red, blue, red: the first two
    // share a draw call, but the last red cannot join them without being drawn below blue, so
    // there are three.
    add(3, blue, {});
    add(1, red, {});
    add(2, red, {});
    add(4, red, {500, 0, 0});
    panel->Refresh();
    ASSERT_EQ(panel->drawCalls().size(), 3u);
    EXPECT_EQ(panel->drawCalls()[0].widgetCount, 2);
    EXPECT_EQ(panel->drawCalls()[1].material, blue);
    panel->clipping = engine::Panel::Clipping::SoftClip;
    // The region is centred on the origin and reaches 50 each way, so the widget at x = 500 falls
    // outside and its draw call disappears.
    panel->baseClipRegion = {0, 0, 100, 100};
    panel->Refresh();
    EXPECT_EQ(panel->drawCalls().size(), 2u);
}

TEST_F(WidgetGeometry, ScrollViewMovesContentAgainstTheClipOffset) {
    panel->clipping = engine::Panel::Clipping::SoftClip;
    panel->baseClipRegion = {0, 0, 100, 100};
    auto* view = root->AddComponent<engine::ScrollView>();
    view->movement = engine::ScrollView::Movement::Vertical;
    std::vector<float> offsets;
    panel->onClipMove = [&](engine::Panel* p) { offsets.push_back(p->clipOffset().y); };
    view->MoveRelative({0, 30, 0});
    EXPECT_FLOAT_EQ(root->transform()->localPosition().y, 30);
    // The clip offset moves opposite to the content, which keeps the visible window in place on
    // screen, and one move reports exactly once.
    EXPECT_EQ(offsets, (std::vector<float>{-30}));
    // Content from -350 to -50 under a view from -80 to 20: its top edge comes up to the view's.
    Sprite(50, 300, SpriteWidget::Type::Simple)->transform()->setLocalPosition({0, -200, 0});
    // The sprite was added after the first move, so the content must be measured again.
    view->InvalidateBounds();
    EXPECT_TRUE(view->RestrictWithinBounds(true));
    // The content's top at -50 has to reach the view's top at 20, a move of 70 on top of the
    // earlier 30. A second call then finds nothing to correct and returns false.
    EXPECT_FLOAT_EQ(root->transform()->localPosition().y, 100);
    EXPECT_FLOAT_EQ(panel->clipOffset().y, -100);
    EXPECT_FALSE(view->RestrictWithinBounds(true));
}

TEST_F(WidgetGeometry, RootScalesToTheHeightTheUiWasMadeFor) {
    auto* uiRoot = root->AddComponent<engine::UIRoot>();
    uiRoot->manualHeight = 600;
    uiRoot->UpdateScale();
    // The root shrinks so that 600 units span a height of 2 in world units.
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 2.0f / 600);
    uiRoot->fitWidth = true;
    uiRoot->manualWidth = 1000;  // a 4:3 screen is narrower than 1000:600
    // Fitting 1000 units across a 4:3 screen takes 1000 * 3 / 4 units of height, more than the
    // manual 600.
    EXPECT_EQ(uiRoot->activeHeight(), 750);
    EXPECT_EQ(engine::WidgetKit::FindInParents<engine::UIRoot>(GameObject::Create("x", root->transform())), uiRoot);
}

TEST_F(WidgetGeometry, TweenRunsOverItsDurationAndFinishesOnce) {
    GameObject* mover = GameObject::Create("mover");
    int finished = 0;
    auto* tween = engine::TweenPosition::Begin(*mover, 0.1f, {10, 0, 0});
    tween->onFinished.AddListener([&] { ++finished; });
    Frames(3);  // 0.06 s
    // 0.06 of 0.1 seconds covers 6 of the 10 units, so the motion is linear.
    EXPECT_NEAR(mover->transform()->localPosition().x, 6, 1e-3f);
    // Runs well past the end: the position must stop at 10 and the listener must not be called
    // again.
    Frames(5);
    EXPECT_FLOAT_EQ(mover->transform()->localPosition().x, 10);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tween->enabled());
    // A duration of zero applies the final value inside Begin and leaves the tween disabled, with
    // no frame needed.
    auto* fade = engine::TweenAlpha::Begin(*Sprite(10, 10, SpriteWidget::Type::Simple)->gameObject(), 0, 0.3f);
    EXPECT_FLOAT_EQ(fade->value(), 0.3f);
    EXPECT_FALSE(fade->enabled());
}

TEST_F(WidgetGeometry, TweenTimeScaleSlowsAndHoldsIt) {
    GameObject* mover = GameObject::Create("mover");
    auto* tween = engine::TweenPosition::Begin(*mover, 0.1f, {10, 0, 0});
    tween->timeScale = 0.5f;
    Frames(2);  // 0.04 s at half speed
    // 0.02 s of tween time out of 0.1 s is a fifth of the way.
    EXPECT_NEAR(mover->transform()->localPosition().x, 2, 1e-3f);
    tween->timeScale = 0;
    // At normal speed these frames would finish the tween; at scale zero it keeps its place and
    // stays enabled, because it has not ended.
    Frames(10);
    EXPECT_NEAR(mover->transform()->localPosition().x, 2, 1e-3f);
    EXPECT_TRUE(tween->enabled());
}

}  // namespace
