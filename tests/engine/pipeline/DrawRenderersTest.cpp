/*
 * Checks which renderers a draw call selects, in what order it draws them and what reaches the
 * pixels. The selection and sorting tests issue one draw through a context for the fixture's
 * camera and read the names back from the render record. The last test paints flat rectangles into
 * a real target and compares colours and depth.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pipeline/CommandBuffer.h"
#include "engine/pipeline/RenderContext.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/scene/Transform.h"
#include "tests/support/PipelineFixture.h"

namespace {

using engine::Renderer;

// Draws straight through a context of the camera, as a pass does.
class DrawRenderersTest : public pipelinetest::PipelineTest {
protected:
    // Issues one draw and returns the names of the drawn renderers in draw order. It reads the
    // last entry in the record, so nothing else may be recorded between the draw and the lookup.
    std::vector<std::string> Drawn(const engine::DrawingSettings& drawing, const engine::FilteringSettings& filtering) {
        engine::CameraData data;
        data.camera = camera;
        engine::RenderContext context(&data);
        context.DrawRenderers(drawing, filtering);
        std::vector<std::string> names;
        for (const Renderer* renderer : engine::RenderRecord::DrawnBy(engine::RenderRecord::entries().back().command))
            names.push_back(renderer->gameObject()->name());
        return names;
    }

    // The base fixture is fully constructed before this initializer runs, so MakeCamera can be
    // called here.
    engine::Camera* camera = MakeCamera("Main");
};

TEST_F(DrawRenderersTest, TakesOnlyRenderersPassingLayerQueueTagAndRenderingLayer) {
    constexpr int kPlayer = 9;
    // Apart from the two players expected in the first result, each renderer fails one condition:
    // tag, layer, rendering layer or active state.
    MakeRenderer("player", kPlayer, {"Toon"});
    MakeRenderer("playerWithoutTag", kPlayer, {"Other"});
    MakeRenderer("scenery", 0, {"Toon"});
    MakeRenderer("playerTransparent", kPlayer, {"Toon"}, 3000)->renderingLayerMask = 2;
    MakeRenderer("playerOtherRenderingLayer", kPlayer, {"Toon"})->renderingLayerMask = 4;
    MakeRenderer("inactive", kPlayer, {"Toon"})->gameObject()->SetActive(false);

    engine::FilteringSettings playerOnly;
    // Layer masks hold one bit per layer, so layer 9 becomes 1 << 9 = 512 and layer 0 is left out.
    playerOnly.layerMask = 1 << kPlayer;
    // The mask is 3. A renderer with mask 2 passes because 2 & 3 is not zero, while one with mask
    // 4 fails because 4 & 3 = 0.
    playerOnly.renderingLayerMask = 1 | 2;
    EXPECT_EQ(Drawn(engine::DrawingSettings("Toon", engine::SortingCriteria::None), playerOnly),
              (std::vector<std::string>{"player", "playerTransparent"}));
    // Only the queue range changes, so losing the renderer at queue 3000 can be put down to this
    // filter.
    playerOnly.renderQueueRange = engine::RenderQueueRange::opaque();
    EXPECT_EQ(Drawn(engine::DrawingSettings("Toon", engine::SortingCriteria::None), playerOnly),
              std::vector<std::string>{"player"});
    EXPECT_EQ(Drawn(engine::DrawingSettings(), engine::FilteringSettings()),
              (std::vector<std::string>{"player", "playerWithoutTag", "scenery", "playerTransparent",
                                        "playerOtherRenderingLayer"}))
        << "no tag: every renderer with a material";
}

TEST_F(DrawRenderersTest, TheCameraCullingMaskAppliesBeforeTheFilter) {
    MakeRenderer("seen", 1);
    MakeRenderer("hidden", 2);
    // Bit 1 keeps layer 1 and drops layer 2. The filter passed below is the default one, so the
    // camera's mask alone hides the second renderer.
    camera->cullingMask = 1 << 1;
    EXPECT_EQ(Drawn(engine::DrawingSettings(), engine::FilteringSettings()), std::vector<std::string>{"seen"});
}

TEST_F(DrawRenderersTest, OpaquesSortNearFirstAndTransparentsFarFirst) {
    // Created in neither near-first nor far-first order, so creation order cannot pass for either
    // sorted result.
    MakeRenderer("far", 0)->transform()->setPosition({0, 0, 30});
    MakeRenderer("near", 0)->transform()->setPosition({0, 0, 3});
    MakeRenderer("middle", 0)->transform()->setPosition({0, 0, 10});
    EXPECT_EQ(Drawn(engine::DrawingSettings("", engine::SortingCriteria::CommonOpaque), engine::FilteringSettings()),
              (std::vector<std::string>{"near", "middle", "far"}));
    engine::DrawingSettings transparent;
    transparent.sorting = engine::SortingCriteria::CommonTransparent;
    EXPECT_EQ(Drawn(transparent, engine::FilteringSettings()), (std::vector<std::string>{"far", "middle", "near"}));
}

TEST_F(DrawRenderersTest, ARenderersFlatRectangleIsPaintedWhereItIsNearest) {
    engine::BlitExecutor::setEnabled(true);
    auto target = std::make_shared<engine::RenderTexture>("Target", engine::RenderTextureDescriptor{4, 4, {}, 24});
    auto* back = MakeRenderer("back", 0);
    // The back rectangle covers the whole target at depth 0.8, while the front one covers half of
    // each axis at depth 0.2.
    Paint(back, {0, 0, 1, 1}, engine::Color::blue(), 0.8f);
    auto* front = MakeRenderer("front", 0);
    Paint(front, {0, 0, 0.5f, 0.5f}, engine::Color::red(), 0.2f);
    engine::CameraData data;
    data.camera = camera;
    engine::RenderContext context(&data);
    engine::CommandBuffer cmd("setup");
    cmd.SetRenderTarget(engine::RenderTargetIdentifier::Of(target.get()));
    // Colour and depth must be cleared before the draw, because the depth test compares against
    // what the target already holds.
    cmd.ClearRenderTarget(true, true, engine::Color::clear());
    context.ExecuteCommandBuffer(cmd);
    // Near first, so the depth test, not the order, keeps the front one on top.
    front->transform()->setPosition({0, 0, 1});
    back->transform()->setPosition({0, 0, 5});
    context.DrawRenderers(engine::DrawingSettings("", engine::SortingCriteria::CommonOpaque), engine::FilteringSettings());
    const engine::PixelImage& pixels = target->colorPixels();
    // On a 4 by 4 target, 0.5 * 4 = 2, so the red rectangle covers x and y from 0 to 1. Pixel (1,
    // 1) is its last corner and (2, 1) lies just outside it.
    EXPECT_EQ(pixels.At(0, 0), engine::Color::red());
    EXPECT_EQ(pixels.At(1, 1), engine::Color::red());
    EXPECT_EQ(pixels.At(2, 1), engine::Color::blue());
    EXPECT_EQ(pixels.At(3, 3), engine::Color::blue());
    // The back renderer is drawn later with 0.8, which must not replace the nearer 0.2.
    EXPECT_FLOAT_EQ(target->depthPixels()->At(0, 0).r, 0.2f);
}

}  // namespace
