/*
 * Checks the overlay that dims the screen and cuts holes in it. Texture masks are drawn by
 * DrawMask into a texture of its own and tested by CheckPixel; sprite masks are drawn by
 * DrawSpriteMask into mTexture in place, with the touched pixels recorded in alphaPos, and tested
 * by CheckSpritePixel. The sprite tests call InitTexture first, since that creates mTexture.
 * GuideHitCheck turns the result into touches: a hole lets them through and a dim pixel takes
 * them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/bundle/RenderAssets.h"
#include "engine/images/TexturePixels.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/WidgetAtlas.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/WorldTest.h"
#include "ui/guide/GuideHitCheck.h"
#include "ui/guide/GuideMask.h"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::Texture2D;
namespace px = engine::TexturePixels;

// A 16 x 16 overlay at the origin, and an atlas whose alpha mask (8 x 8) holds the sprite "hole"
// at (2, 0) from the top left, 4 x 4: full red under its sprite pixel (1, 1), half red under
// (2, 2), none elsewhere.
class GuideOverlay : public testsupport::WorldTest {
protected:
    void SetUp() override {
        overlay = GameObject::Create("guide");
        widget = overlay->AddComponent<engine::TextureWidget>();
        widget->width = 16;
        widget->height = 16;
        guide = overlay->AddComponent<GuideMask>();
        alphaMask = px::Blank("alpha", 8, 8);
        // The atlas counts rows from the top and the texture from the bottom, so the sprite's
        // lowest row is 8 - 0 - 4 = 4. Its pixel (1, 1) is therefore (3, 5) in the mask, and (2,
        // 2) is (4, 6).
        px::SetPixel32(*alphaMask, 2 + 1, 4 + 1, engine::Color{1, 0, 0, 1});
        px::SetPixel32(*alphaMask, 2 + 2, 4 + 2, engine::Color{0.5f, 0, 0, 1});
        auto* atlas = GameObject::Create("atlas")->AddComponent<engine::WidgetAtlas>();
        atlas->textureWidth = atlas->textureHeight = 8;
        atlas->sprites.push_back({"hole", 2, 0, 4, 4});
        atlas->material = std::make_shared<engine::Material>("atlas", nullptr);
        atlas->material->textures["_AlphaTex"] = alphaMask.get();
        hole = Sprite("hole", atlas);
        // The atlas has no entry called "none", so looking up this sprite fails.
        missing = Sprite("none", atlas);
    }
    engine::SpriteWidget* Sprite(const std::string& name, engine::WidgetAtlas* atlas) {
        auto* sprite = GameObject::Create(name)->AddComponent<engine::SpriteWidget>();
        sprite->atlas = atlas;
        sprite->spriteName = name;
        return sprite;
    }
    // Reads the guide's own texture, which must exist. After DrawMask the widget shows a different
    // one, and Shown has to be used instead.
    Color32 At(int x, int y) const { return px::GetPixel32(*guide->mTexture, x, y); }
    Color32 Shown(int x, int y) const { return px::GetPixel32(dynamic_cast<Texture2D&>(*widget->mainTexture()), x, y); }

    static constexpr Color32 kDim{0, 0, 0, 128};
    static constexpr Color32 kHole{0, 0, 0, 0};
    GameObject* overlay = nullptr;
    engine::TextureWidget* widget = nullptr;
    GuideMask* guide = nullptr;
    // The material is given just the plain pointer, so the fixture holds the texture for as long
    // as the atlas is used.
    std::shared_ptr<Texture2D> alphaMask;
    engine::SpriteWidget* hole = nullptr;
    engine::SpriteWidget* missing = nullptr;
};

TEST_F(GuideOverlay, AFreshOverlayIsDimEverywhereAndANewDefaultColourWaitsForTheNextDrawing) {
    guide->InitTexture();
    ASSERT_NE(guide->mTexture, nullptr);
    EXPECT_EQ(widget->mainTexture(), guide->mTexture);
    EXPECT_EQ(guide->mTexture->applyCount, 1);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) ASSERT_EQ(At(x, y), kDim) << x << "," << y;
    }
    // A new default colour leaves the pixels already drawn alone; DrawMask brings it in.
    guide->SetDefaultColor(1, 0, 0, 1);
    EXPECT_EQ(At(3, 3), kDim);
    guide->DrawMask();
    EXPECT_EQ(Shown(3, 3), (Color32{255, 0, 0, 255}));
}

TEST_F(GuideOverlay, ATextureMaskCutsExactlyItsOpaquePixels) {
    auto mask = px::Blank("mask", 8, 8);
    for (int y = 3; y <= 4; ++y) {
        for (int x = 3; x <= 4; ++x) px::SetPixel32(*mask, x, y, {255, 255, 255, 255});
    }
    guide->InitTexture();
    // The opaque pixels 3 and 4 of the mask land on 4 + 3 = 7 and 4 + 4 = 8 of the overlay, in
    // both directions.
    guide->AddMask(4, 4, mask, 1, 1);
    guide->DrawMask();
    ASSERT_NE(widget->mainTexture(), guide->mTexture);  // a drawing of its own
    int holes = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 7 && x <= 8 && y >= 7 && y <= 8;
            EXPECT_EQ(Shown(x, y), inside ? kHole : kDim) << x << "," << y;
            holes += inside ? 1 : 0;
        }
    }
    EXPECT_EQ(holes, 4);
    EXPECT_TRUE(guide->CheckPixel(8, 8));
    // Overlay column 9 is mask column 5, which is clear although it lies within the mask.
    EXPECT_FALSE(guide->CheckPixel(9, 8));
}

TEST_F(GuideOverlay, MasksPartlyOutsideOrOverlappingCutWhereThePixelCheckHolds) {
    auto solid = px::Blank("solid", 4, 4);
    px::Fill(*solid, {255, 255, 255, 255});
    // With the far edge included a 4-pixel mask covers 5 columns and rows. Here that is -2 to 2
    // and -3 to 1, of which 0 to 2 and 0 to 1 are inside.
    guide->AddMask(-2, -3, solid, 1, 1);  // over the top-left corner
    // Columns 13 to 17 and rows 12 to 16 are cut off at 15, leaving 3 x 4 pixels.
    guide->AddMask(13, 12, solid, 1, 1);  // its inclusive far edge lies past the overlay
    guide->AddMask(6, 6, solid, 1, 1);
    // This covers columns 8 to 12 and rows 7 to 11. It shares columns 8 to 10 and rows 7 to 10
    // with the mask before, which are the 3 x 4 pixels subtracted from the total.
    guide->AddMask(8, 7, solid, 1, 1);  // overlaps the one before
    guide->DrawMask();
    int holes = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The drawing and the pixel check find the holes separately, and they must agree on
            // every pixel, or touches would not match what the player sees.
            const bool cut = guide->CheckPixel(x, y);
            EXPECT_EQ(Shown(x, y), cut ? kHole : kDim) << x << "," << y;
            holes += cut ? 1 : 0;
        }
    }
    // 3x2 at the corner, 3x4 at the far edge, and the overlapping pair's union of 5x5 and 5x5.
    EXPECT_EQ(holes, 6 + 12 + 25 + 25 - 3 * 4);
}

TEST_F(GuideOverlay, MaskReadsStayInsideTheTextureAndUnreadableMasksCutNothing) {
    auto solid = px::Blank("solid", 2, 2);
    px::Fill(*solid, {255, 255, 255, 255});
    guide->AddMask(14, 14, solid, 1, 1);
    // The inclusive far edge reads the texture's last column and row, not one past them.
    EXPECT_TRUE(guide->CheckPixel(16, 16));
    EXPECT_FALSE(guide->CheckPixel(17, 16));
    // Seven bytes cannot hold 4 x 4 pixels, so the size has to be checked against the data before
    // a pixel is read.
    auto unreadable = std::make_shared<Texture2D>("compressed", 4, 4, std::vector<std::uint8_t>(7));
    GuideMask::MaskInfo broken(0, 0, unreadable, 1, 1);
    EXPECT_FALSE(guide->CheckSinglePixel(broken, 1, 1));
    EXPECT_EQ(px::GetPixel32(*unreadable, 0, 0), kHole) << "nothing is read past the bytes";
}

TEST_F(GuideOverlay, AnUnreadableTextureMaskIsWarnedOfAtEachDrawingAndCutsNothing) {
    auto unreadable = std::make_shared<Texture2D>("compressed", 4, 4, std::vector<std::uint8_t>(7));
    guide->AddMask(2, 2, unreadable, 1, 1);
    testsupport::EngineLogCapture log;
    // This works without InitTexture, and the warning is repeated at the second drawing, which
    // makes two.
    guide->DrawMask();
    guide->DrawMask();
    EXPECT_EQ(log.count(engine::LogType::Warning), 2u);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) EXPECT_EQ(Shown(x, y), kDim) << x << "," << y;
    }
}

TEST_F(GuideOverlay, ASpriteMaskCutsSoftEdgesFromItsAlphaMask) {
    guide->InitTexture();
    // Sprite pixels (1, 1) and (2, 2) land on overlay pixels (6, 6) and (7, 7).
    guide->AddMask(5, 5, hole, 1, 1);
    guide->DrawSpriteMask();
    EXPECT_EQ(At(6, 6), kHole);
    // The dim alpha is scaled by what the red leaves over: 128 * (255 - 128) / 255 = 63.7, cut
    // down to 63.
    EXPECT_EQ(At(7, 7), (Color32{0, 0, 0, 63}));  // red 128/255: about half the dim alpha
    EXPECT_EQ(At(5, 5), kDim);
    // There is one entry for each of the 4 x 4 sprite pixels, including those whose colour did not
    // change.
    EXPECT_EQ(guide->alphaPos.size(), 16u);
    // InitTexture applies once and the whole drawing once more, not once a pixel.
    EXPECT_EQ(guide->mTexture->applyCount, 2);
    EXPECT_TRUE(guide->CheckSpritePixel(6, 6));
    EXPECT_FALSE(guide->CheckSpritePixel(5, 5));
}

TEST_F(GuideOverlay, TheNextSpriteDrawingRepairsTheOldHoleAndCutsOnlyTheNewOne) {
    guide->InitTexture();
    guide->AddMask(5, 5, hole, 1, 1);
    guide->DrawSpriteMask();
    // The list of masks is emptied, yet the next drawing still has to know which pixels the last
    // one changed. Pixel (6, 6) is dim again afterwards, and alphaPos holds 16 entries and not 32,
    // so the record starts over with each drawing.
    guide->ClearMask();
    guide->AddMask(0, 0, hole, 1, 1);
    guide->DrawSpriteMask();
    EXPECT_EQ(At(6, 6), kDim);
    EXPECT_EQ(At(1, 1), kHole);
    EXPECT_EQ(guide->alphaPos.size(), 16u);
}

TEST_F(GuideOverlay, ASpritePartlyOutsideWritesOnlyItsInsidePixels) {
    guide->InitTexture();
    // The sprite covers columns 14 to 17 and rows -2 to 1. Its far edge is not included, unlike
    // that of a texture mask, and the part inside is 2 x 2.
    guide->AddMask(14, -2, hole, 1, 1);
    guide->DrawSpriteMask();
    EXPECT_EQ(guide->alphaPos.size(), 4u);  // columns 14-15, rows 0-1
    for (const GuideMask::AlphaPos& p : guide->alphaPos) {
        EXPECT_GE(p.X, 14);
        EXPECT_LE(p.Y, 1);
    }
}

TEST_F(GuideOverlay, ASpriteMissingFromItsAtlasStopsTheDrawing) {
    guide->InitTexture();
    guide->AddMask(0, 0, hole, 1, 1);
    guide->AddMask(4, 4, missing, 1, 1);
    guide->AddMask(8, 8, hole, 1, 1);
    // The masks are drawn in the order they were added. The first is cut, the second cannot be
    // found, and the third is not reached, so alphaPos holds the 16 pixels of the first alone.
    guide->DrawSpriteMask();
    EXPECT_EQ(At(1, 1), kHole);
    EXPECT_EQ(At(9, 9), kDim);
    EXPECT_EQ(guide->alphaPos.size(), 16u);
    EXPECT_FALSE(guide->CheckSingleSpritePixel(guide->maskSprites[1], 5, 5));
}

TEST_F(GuideOverlay, TouchesPassThroughHolesAndAreTakenOnDimPixels) {
    overlay->AddComponent<GuideHitCheck>();
    guide->InitTexture();
    guide->AddMask(5, 5, hole, 1, 1);
    guide->DrawSpriteMask();
    ASSERT_TRUE(widget->hitCheck);
    // The point is measured from the widget's centre, so half of 16 is added: -2 + 8 = 6.
    EXPECT_FALSE(widget->hitCheck({-2, -2, 0}));  // overlay pixel (6, 6): a hole
    EXPECT_TRUE(widget->hitCheck({0, 0, 0}));     // (8, 8): dim
    overlay->GetComponent<GuideHitCheck>()->setEnabled(false);
    // Disabled, the check stays installed but no longer looks at the pixels, so the same hole
    // takes the touch.
    EXPECT_TRUE(widget->hitCheck({-2, -2, 0}));
}

TEST_F(GuideOverlay, ADestroyedHitCheckLeavesATestThatTakesEveryTouch) {
    engine::Object::Destroy(overlay->AddComponent<GuideHitCheck>());
    Frames(1);
    // Here the widget keeps a hitCheck after the component is gone, where GuideHit leaves its
    // image with none. The one that stays must not use the destroyed component.
    ASSERT_TRUE(widget->hitCheck);
    EXPECT_TRUE(widget->hitCheck({-2, -2, 0}));
}

TEST_F(GuideOverlay, WithoutAReadableTextureTheOverlayTakesTheTouch) {
    auto* check = overlay->AddComponent<GuideHitCheck>();
    // The widget has no texture yet, since InitTexture was not called. The next case has one, but
    // three bytes are too few for its 4 x 4 pixels.
    EXPECT_TRUE(check->Hit({0, 0, 0}));
    widget->setMainTexture(std::make_shared<Texture2D>("compressed", 4, 4, std::vector<std::uint8_t>(3)));
    EXPECT_TRUE(check->Hit({0, 0, 0}));
}

TEST_F(GuideOverlay, TheOverlayTexturesGoWithTheComponent) {
    guide->InitTexture();
    // A weak pointer does not keep the texture alive, so it expires only when both the guide and
    // the widget have let go.
    std::weak_ptr<Texture2D> texture = guide->mTexture;
    engine::Object::Destroy(guide);
    Frames(1);
    EXPECT_EQ(widget->mainTexture(), nullptr);
    EXPECT_TRUE(texture.expired());
}

}  // namespace
