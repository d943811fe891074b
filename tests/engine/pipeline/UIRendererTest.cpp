/*
 * Checks the UI renderer's own textures, its overlay pass and the hook that runs after rendering.
 * Components on the UI camera take part through two interfaces: a composer supplies the overlay
 * material, and a hook supplies a pass and receives that material. The tests render frames, then
 * look at the renderer's state and at counters in these components. Resizing the screen between
 * frames shows what is rebuilt and what must be linked again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/pipeline/IAfterRenderStub.h"
#include "engine/pipeline/IBeforeOpaquePassStub.h"
#include "engine/pipeline/RenderPass.h"
#include "engine/pipeline/UIRenderer.h"
#include "engine/scene/ScriptBehaviour.h"
#include "tests/support/PipelineFixture.h"

namespace {

using engine::Material;

// Counts how often it is asked for a material, so a test can tell a pass built once from one
// rebuilt each frame.
class Composer : public engine::ScriptBehaviour, public engine::IBeforeOpaquePassStub {
public:
    std::shared_ptr<Material> GetProperMaterial() override {
        ++asked;
        return material;
    }
    bool IsActive() override { return enabled(); }
    std::shared_ptr<Material> material;
    int asked = 0;
};

class CountingPass : public engine::RenderPass {
public:
    CountingPass() { renderPassEvent = engine::RenderPassEvent::AfterRendering; }
    void Execute(engine::RenderContext&, engine::RenderingData&) override { ++runs; }
    int runs = 0;
};

class AfterHook : public engine::ScriptBehaviour, public engine::IAfterRenderStub {
public:
    // The pass is a member of this component, so the pointer is valid only while the component
    // exists.
    engine::RenderPass* GetPassToEnqueue() override { return &pass; }
    bool IsActive() override { return enabled(); }
    void SetMat4CombineOverlay(const std::shared_ptr<Material>& src) override { overlay = src; }
    std::shared_ptr<Material> GetProperMaterial() override { return nullptr; }
    void setBlurEnd() override {}
    CountingPass pass;
    std::shared_ptr<Material> overlay;
};

class UIRendererTest : public pipelinetest::PipelineTest {
protected:
    // The cast is unchecked and relies on the fixture's UI data creating a UIRenderer.
    engine::UIRenderer& Renderer() { return static_cast<engine::UIRenderer&>(ui->renderer()); }
    engine::Camera* camera = MakeCamera("UICamera", 10, 1);
};

TEST_F(UIRendererTest, TheUITexturesFollowTheCameraSizeIncludingARotation) {
    Frames(1);
    engine::RenderTexture* first = Renderer().uiTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "_SRGBUITex");
    EXPECT_EQ(first->format(), engine::RenderTextureFormat::SRGB32);
    EXPECT_EQ(Renderer().uiDepth()->name(), "_SRGB_Depth_RT");
    EXPECT_EQ(Renderer().uiDepth()->depth(), 32);
    // Keeps track of the first texture without relying on its raw pointer, which would dangle once
    // the texture is destroyed.
    const engine::Ref<engine::RenderTexture> old(first);
    Frames(1);
    EXPECT_EQ(Renderer().uiTexture(), first) << "same size: kept";
    // Turns the 32 by 18 screen into 18 by 32, so a check of the area alone would miss the change.
    std::swap(engine::Screen::width, engine::Screen::height);
    Frames(1);
    EXPECT_FALSE(old) << "rotated: the old texture is destroyed";
    EXPECT_EQ(Renderer().uiTexture()->width(), 18);
    EXPECT_EQ(Renderer().uiTexture()->height(), 32);
}

TEST_F(UIRendererTest, TheOverlayPassIsBuiltOnceAndFollowsARemadeUITexture) {
    auto* composer = camera->gameObject()->AddComponent<Composer>();
    Frames(1);
    EXPECT_EQ(Renderer().overlayPass(), nullptr) << "no material yet: nothing built";
    composer->material = std::make_shared<Material>("overlay", nullptr);
    Frames(3);
    // The first frame asked and got null, and the second asked again and built the pass. The last
    // two frames did not ask, which makes 1 + 1 = 2.
    EXPECT_EQ(composer->asked, 2);
    ASSERT_NE(Renderer().overlayPass(), nullptr);
    EXPECT_EQ(composer->material->GetTexture(engine::ShaderProperty::ToID("_OverlayTex")), Renderer().uiTexture());
    EXPECT_EQ(engine::RenderRecord::Of(engine::RenderOp::Blit).size(), 1u) << "the frame drawn through the overlay";
    // The width change replaces the UI texture, so the material has to be pointed at the new one
    // or it would go on sampling the old one.
    engine::Screen::width = 20;
    Frames(1);
    EXPECT_EQ(composer->material->GetTexture(engine::ShaderProperty::ToID("_OverlayTex")), Renderer().uiTexture());
    EXPECT_EQ(Renderer().uiTexture()->width(), 20);
}

TEST_F(UIRendererTest, AnActiveAfterRenderHookGetsTheOverlayAndItsPassRuns) {
    auto* composer = camera->gameObject()->AddComponent<Composer>();
    composer->material = std::make_shared<Material>("overlay", nullptr);
    auto* hook = camera->gameObject()->AddComponent<AfterHook>();
    // The hook's pass runs once per frame, so two frames give two runs.
    Frames(2);
    EXPECT_EQ(hook->pass.runs, 2);
    EXPECT_EQ(hook->overlay, composer->material);
    hook->setEnabled(false);
    Frames(1);
    // The count stays at 2 after a third frame, because a disabled hook reports itself inactive
    // and its pass is not enqueued.
    EXPECT_EQ(hook->pass.runs, 2);
}

}  // namespace
