/*
 * Checks which touches a guide image takes and which fall through it. While enabled, GuideHit
 * supplies the image's hitCheck, which maps the touch into the clip rectangle and reads that pixel
 * of the clip texture: an opaque pixel is a hole, and when nothing can be read the touch is taken.
 * Without a hitCheck the image falls back to the alpha test of its own sprite.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/canvas/RawImage.h"
#include "engine/images/TexturePixels.h"
#include "engine/scene/RectTransform.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/EngineLogCapture.h"
#include "ui/guide/GuideHit.h"
#include "ui/guide/GuideImage.h"

namespace {

using engine::Texture2D;
using engine::Vector2;
namespace px = engine::TexturePixels;

// A full-screen guide image over the 400 x 300 canvas, and a 40 x 40 clip image at the centre
// whose 4 x 4 texture is opaque in its left half.
class GuideClip : public testsupport::CanvasTest {
protected:
    void SetUp() override {
        testsupport::CanvasTest::SetUp();
        sheet = px::Blank("sheet", 4, 4);
        px::Fill(*sheet, {255, 255, 255, 255});
        image = Element("guide", {400, 300})->AddComponent<GuideImage>();
        // The sprite is needed even where its pixels do not matter: without one the image takes
        // touches outside its rectangle too, as the last test shows.
        image->setSprite(std::make_shared<engine::Sprite>("dim", engine::Ref<Texture2D>(sheet.get()), engine::SpriteRect{0, 0, 4, 4}));
        clipTexture = px::Blank("clip", 4, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 2; ++x) px::SetPixel32(*clipTexture, x, y, {255, 255, 255, 255});
        }
        // The clip spans -20 to 20 with 4 pixels a side, so each pixel covers 10 units and the
        // column is (x + 20) / 10 rounded down: x = -10 gives 1, x = 10 gives 3 and x = 20 gives
        // 4.
        engine::GameObject* clip = Element("clip", {40, 40});
        clip->AddComponent<engine::RawImage>()->setTexture(clipTexture);
        hit = image->gameObject()->AddComponent<GuideHit>();
        hit->ClipTrans = dynamic_cast<engine::RectTransform*>(clip->transform());
    }
    // Points are measured from the canvas centre. False means that the touch falls through, either
    // at a hole or because it misses the image.
    bool Takes(Vector2 at) { return image->IsRaycastLocationValid(Screen(at), nullptr); }

    std::shared_ptr<Texture2D> sheet;
    std::shared_ptr<Texture2D> clipTexture;
    GuideImage* image = nullptr;
    GuideHit* hit = nullptr;
};

TEST_F(GuideClip, TouchesOnOpaqueClipPixelsPassAndOthersAreTaken) {
    ASSERT_TRUE(image->hitCheck);
    EXPECT_FALSE(Takes({-10, 0}));  // clip column 1: opaque, a hole
    EXPECT_TRUE(Takes({10, 0}));    // column 3: clear
    EXPECT_TRUE(Takes({-100, -50}));  // outside the clip rectangle
    EXPECT_TRUE(Takes({20, 0}));    // column 4: one past the last, never read
    EXPECT_FALSE(Takes({300, 0}));  // outside the guide image itself
}

TEST_F(GuideClip, TheFarEdgesLieOnePastTheTextureAndAreNeverReadAsItsLastPixels) {
    // With every pixel opaque, an index of 4 pulled back to 3 would find a hole. The touches taken
    // at the edges show that it is not pulled back.
    px::Fill(*clipTexture, {255, 255, 255, 255});
    EXPECT_FALSE(Takes({10, 0}));  // column 3, now opaque: a hole
    EXPECT_TRUE(Takes({20, 0}));   // column 4
    EXPECT_TRUE(Takes({0, 20}));   // row 4
}

TEST_F(GuideClip, OffsetsShiftTheSampleAndWhatIsMissingTakesTheTouch) {
    // The offset counts texture pixels: column 1 + 2 = 3, which is clear.
    hit->offsetX = 2;
    EXPECT_TRUE(Takes({-10, 0}));  // column 3
    hit->offsetX = 0;
    // Column 1 was a hole with the offset at 0, so the touch taken below comes from the lost pixel
    // data.
    clipTexture->Replace(4, 4, {});  // no longer readable
    EXPECT_TRUE(Takes({-10, 0}));
    hit->ClipTrans = nullptr;
    EXPECT_TRUE(Takes({-10, 0}));
}

TEST_F(GuideClip, DisabledTheImageUsesItsOwnAlphaTest) {
    hit->setEnabled(false);
    EXPECT_FALSE(image->hitCheck);
    image->alphaHitTestMinimumThreshold = 0.5f;
    // Clears the 2 x 2 corner of the sprite. The image spreads 4 pixels over 400 x 300, so (-190,
    // -140) falls in pixel (0, 0) and (190, 140) in the opaque (3, 3).
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        px::SetPixel32(*sheet, x, y, {255, 255, 255, 0});
    EXPECT_FALSE(Takes({-190, -140}));  // the clear bottom-left corner of the sprite
    EXPECT_TRUE(Takes({190, 140}));
    sheet->Replace(4, 4, {});
    testsupport::EngineLogCapture log;
    EXPECT_TRUE(Takes({-190, -140}));
    ASSERT_EQ(log.messages().size(), 1u);
    // A search backwards from position 0 can match only at the start, so this checks the beginning
    // of the message and leaves its end open.
    EXPECT_EQ(log.messages()[0].condition.rfind(
                  "Using alphaHitTestMinimumThreshold greater than 0 on Image whose sprite texture cannot be read. ", 0),
              0u);
}

TEST_F(GuideClip, ADestroyedGuideHitLeavesNoDelegateBehind) {
    // Destruction takes effect during the frame. The hitCheck must go with the component, or the
    // image would call into a destroyed object.
    engine::Object::Destroy(hit);
    Frames(1);
    EXPECT_FALSE(image->hitCheck);
}

TEST_F(GuideClip, AnImageWithoutASpriteTakesEveryTouch) {
    image->setSprite(nullptr);
    EXPECT_TRUE(Takes({300, 0}));
}

}  // namespace
