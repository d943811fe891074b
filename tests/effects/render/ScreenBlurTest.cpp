/*
 * Drives a screen blur through its life and checks the recorded render commands, the published
 * texture and the state of the cameras. Enabling the component only marks the blur as pending; the
 * next frame runs the passes, turns the listed cameras off and hands the canvas to the post
 * camera, and disabling undoes that. Some tests compare the order of commands alone, while others
 * turn on the blit executor so that passes really run and values or pixels can be read. Sizes
 * follow from the screen: temporaries are an eighth of it and the result is half.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/render/ColorComposition.h"
#include "effects/render/RapidBlur.h"
#include "engine/canvas/Canvas.h"
#include "engine/pipeline/UIRenderer.h"
#include "tests/effects/EffectsFixture.h"

namespace {

using engine::RenderOp;

// A 3D camera, and a UI camera drawn by the UI renderer carrying the blur, the composition
// material and a canvas; the post camera takes the canvas while the frozen frame shows.
class ScreenBlur : public effectstest::EffectsTest {
protected:
    // The blur is switched off straight after it is added, before its cameras and canvas are set,
    // so each test decides when blurring starts. The scene camera is listed while the blur is off
    // and therefore stays on.
    ScreenBlur() {
        scene = MakeCamera("Scene", 0);
        uiCamera = MakeCamera("UICamera", 10, 1);
        postCamera = MakeCamera("PostCamera", 20, 1);
        composition = uiCamera->gameObject()->AddComponent<ColorComposition>();
        composition->BlitMat = std::make_shared<engine::Material>("overlay", engine::Shader::Find(kOverlayShader));
        canvas = engine::GameObject::CreateUI("Canvas")->AddComponent<engine::Canvas>();
        canvas->worldCamera = uiCamera;
        blur = uiCamera->gameObject()->AddComponent<RapidBlur>();
        blur->setEnabled(false);
        blur->canvas = canvas;
        blur->uiCamera = uiCamera;
        blur->postCamera = postCamera;
        blur->AddCamera(scene);
    }

    // The operations of the blur's buffer in the last frame, with their passes.
    std::vector<std::string> BlurOps() {
        std::vector<std::string> ops;
        for (const auto& entry : engine::RenderRecord::entries()) {
            if (entry.bufferName() != "Rapid Blur") continue;
            std::string op = engine::ToString(entry.command.op);
            if (entry.command.op == RenderOp::Blit) op += std::to_string(entry.command.pass);
            ops.push_back(op);
        }
        return ops;
    }

    engine::Camera* scene = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::Camera* postCamera = nullptr;
    ColorComposition* composition = nullptr;
    engine::Canvas* canvas = nullptr;
    RapidBlur* blur = nullptr;
};

TEST_F(ScreenBlur, EnablingBlursOnceThenTheCamerasGoOffAndDisablingRestoresThem) {
    Frames(1);
    EXPECT_TRUE(BlurOps().empty());
    blur->setEnabled(true);
    // Set at once by enabling, and cleared after the frame that blurs. Between the two the cameras
    // are still on, because their picture is what gets blurred.
    EXPECT_TRUE(blur->startBlur);
    Frames(1);
    EXPECT_FALSE(BlurOps().empty());
    EXPECT_FALSE(blur->startBlur);
    EXPECT_FALSE(scene->enabled());
    EXPECT_EQ(canvas->worldCamera.get(), postCamera);
    EXPECT_EQ(blur->mBlitMat, composition->BlitMat) << "the UI renderer handed over the overlay";
    auto* result = dynamic_cast<engine::RenderTexture*>(engine::ShaderGlobals::GetGlobalTexture("_BlurColorTex"));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->name(), "_BLUR_Color_RT");
    Frames(1);
    EXPECT_FALSE(BlurOps().empty()) << "enqueued again for each frame the camera draws";
    blur->setEnabled(false);
    EXPECT_TRUE(scene->enabled());
    EXPECT_EQ(canvas->worldCamera.get(), uiCamera);
    // Temporary textures must be back in the pool by now; one still out would count as
    // outstanding.
    EXPECT_EQ(engine::RenderTexturePool::outstanding(), 0);
    EXPECT_EQ(engine::RenderTexturePool::leaked(), 0);
}

TEST_F(ScreenBlur, DisablingBeforeAnyFrameLeavesTheCamerasOnAndTheCanvasOnTheUICamera) {
    blur->setEnabled(true);
    // No frame ran in between, so the cameras were never turned off and there is nothing to
    // restore. The pending blur must be dropped as well, or the next frame would run it.
    blur->setEnabled(false);
    Frames(1);
    EXPECT_TRUE(scene->enabled());
    EXPECT_EQ(canvas->worldCamera.get(), uiCamera);
    EXPECT_TRUE(BlurOps().empty());
}

TEST_F(ScreenBlur, AddingCamerasFollowsTheBlurState) {
    engine::Camera* added = MakeCamera("Added");
    // Switched off first so that the check below proves AddCamera turned it on.
    added->setEnabled(false);
    EXPECT_FALSE(blur->AddCamera(scene)) << "listed already";
    EXPECT_TRUE(blur->AddCamera(added));
    EXPECT_TRUE(added->enabled()) << "blur off: on";
    EXPECT_FALSE(blur->AddCamera(nullptr));
    blur->setEnabled(true);
    engine::Camera* pending = MakeCamera("Pending");
    EXPECT_TRUE(blur->AddCamera(pending));
    // Turning it off now would keep its picture out of the frame that is about to be blurred.
    EXPECT_TRUE(pending->enabled()) << "blur pending: left on";
    Frames(1);
    engine::Camera* late = MakeCamera("Late");
    EXPECT_TRUE(blur->AddCamera(late));
    EXPECT_FALSE(late->enabled()) << "blurred already: off at once";
    EXPECT_TRUE(blur->RemoveCamera(late));
    EXPECT_FALSE(blur->RemoveCamera(late));
    // Late was off when it was removed and is no longer listed, so the restore passes it by.
    // Pending is still listed and comes back on.
    blur->setEnabled(false);
    EXPECT_FALSE(late->enabled()) << "a removed camera keeps its state";
    EXPECT_TRUE(pending->enabled());
}

TEST_F(ScreenBlur, A1920By1080CameraBlursAtAnEighthAndKeepsAHalfSizedResult) {
    engine::Screen::width = 1920;
    engine::Screen::height = 1080;
    blur->setEnabled(true);
    Frames(1);
    std::vector<std::pair<int, int>> temporaries;
    for (const auto& entry : engine::RenderRecord::Of(RenderOp::GetTemporaryRT)) {
        if (entry.bufferName() == "Rapid Blur")
            temporaries.emplace_back(entry.command.descriptor.width, entry.command.descriptor.height);
    }
    // Both are 1920 / 8 by 1080 / 8; the blur needs two so that each pass can read one and write
    // the other.
    EXPECT_EQ(temporaries, (std::vector<std::pair<int, int>>{{240, 135}, {240, 135}}));
    ASSERT_NE(blur->mRenderPass, nullptr);
    EXPECT_EQ(blur->mRenderPass->_BLUR_Color_RT->width(), 960);
    EXPECT_EQ(blur->mRenderPass->_BLUR_Color_RT->height(), 540);
    EXPECT_EQ(blur->mRenderPass->_BLUR_Color_RT->anisoLevel, 0);
    // Passes -1 and 0 come first, then 1 and 2 once for each of the two iterations, then 4 for the
    // darkening and 0 into the result. The texture is published before the temporaries are
    // released.
    EXPECT_EQ(BlurOps(), (std::vector<std::string>{"GetTemporaryRT", "GetTemporaryRT", "BeginSample", "Blit-1", "Blit0",
                                                   "Blit1", "Blit2", "Blit1", "Blit2", "Blit4", "Blit0",
                                                   "SetGlobalTexture", "ReleaseTemporaryRT", "ReleaseTemporaryRT",
                                                   "EndSample"}));
    // Iteration i uses 0.75 + i. The material keeps the last value written, which with two
    // iterations is 1.75.
    EXPECT_FLOAT_EQ(blur->CurMaterial->floats.at("_DownSampleValue"), 0.75f + 1) << "the last iteration's spread";
    EXPECT_TRUE(blur->CurMaterial->hideAndDontSave);
}

TEST_F(ScreenBlur, EachIterationBlursWithItsOwnSpread) {
    engine::BlitExecutor::setEnabled(true);
    std::vector<float> spreads;
    // Pass 1 runs once in each iteration, so this callback collects one spread per iteration at
    // the moment the blit executes. If the blits shared the material's final value, it would
    // collect 2.75 three times.
    engine::BlitExecutor::RegisterPass("ZB/Mobile RapidBlur", 1, [&](const engine::BlitContext& blit) {
        spreads.push_back(blit.Float(engine::ShaderProperty::ToID("_DownSampleValue")));
    });
    blur->BlurIterations = 3;
    blur->setEnabled(true);
    Frames(1);
    EXPECT_EQ(spreads, (std::vector<float>{0.75f, 1.75f, 2.75f}));
}

TEST_F(ScreenBlur, WithoutIterationsItDownSamplesAndDarkensAndNeedMaskChangesNothing) {
    blur->BlurIterations = 0;
    blur->needMask = true;
    blur->setEnabled(true);
    Frames(1);
    EXPECT_EQ(BlurOps(), (std::vector<std::string>{"GetTemporaryRT", "GetTemporaryRT", "BeginSample", "Blit-1", "Blit0",
                                                   "Blit4", "Blit0", "SetGlobalTexture", "ReleaseTemporaryRT",
                                                   "ReleaseTemporaryRT", "EndSample"}));
    blur->needBlack = false;
    Frames(1);
    // Index 5 follows two texture requests, the sample start and two blits. It held pass 4 while
    // needBlack was on, so finding pass 0 there shows that the darkening was left out.
    EXPECT_EQ(BlurOps()[5], "Blit0") << "straight into the result";
}

TEST_F(ScreenBlur, TheResultIsRemadeOnceForARotationAndUnpublishedWhenTheBlurGoes) {
    blur->setEnabled(true);
    Frames(2);
    const engine::Ref<engine::RenderTexture> first(blur->mRenderPass->_BLUR_Color_RT.get());
    // Swapping the sides keeps the pixel count, so a size check that compared areas would miss the
    // change. The new result is 9 by 16, half of the swapped screen.
    std::swap(engine::Screen::width, engine::Screen::height);
    Frames(2);
    EXPECT_FALSE(first);
    EXPECT_EQ(blur->mRenderPass->_BLUR_Color_RT->width(), 9);
    EXPECT_EQ(blur->mRenderPass->_BLUR_Color_RT->height(), 16);
    engine::Object::Destroy(blur);
    Frames(1);
    // The global must not go on pointing at a result whose owner is gone.
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalTexture("_BlurColorTex"), nullptr);
}

TEST_F(ScreenBlur, AConstantFrameSurvivesTheBlurChain) {
    engine::BlitExecutor::setEnabled(true);
    engine::Screen::width = 64;
    engine::Screen::height = 48;
    scene->backgroundColor = engine::Color{0.2f, 0.4f, 0.6f, 1};
    blur->setEnabled(true);
    Frames(1);
    auto* result = dynamic_cast<engine::RenderTexture*>(engine::ShaderGlobals::GetGlobalTexture("_BlurColorTex"));
    ASSERT_NE(result, nullptr);
    // The result is half of 64 by 48, so 32 by 24. A flat colour must come out of each pass
    // unchanged, including the darkening pass that is on by default; weights that do not add up to
    // 1 would shift it.
    const engine::PixelImage& pixels = result->colorPixels();
    ASSERT_EQ(pixels.width(), 32);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) ASSERT_EQ(pixels.At(x, y), scene->backgroundColor) << x << "," << y;
}

TEST_F(ScreenBlur, TheUIDrawnOverTheFrameShowsInTheBlurredResult) {
    engine::BlitExecutor::setEnabled(true);
    engine::Screen::width = 64;
    engine::Screen::height = 48;
    scene->backgroundColor = engine::Color::black();
    // The scene camera sees layer 0 and the UI camera sees the UI layer, so the window is drawn
    // once, over the finished black background.
    scene->cullingMask = 1;
    uiCamera->cullingMask = 1 << Layer("UI");
    auto* window = MakeRenderer("window", Layer("UI"), {}, 3000);
    Paint(window, {0, 0, 1, 1}, engine::Color{1, 1, 1, 0.5f}, 0.5f);
    blur->setEnabled(true);
    Frames(1);
    auto* result = dynamic_cast<engine::RenderTexture*>(engine::ShaderGlobals::GetGlobalTexture("_BlurColorTex"));
    ASSERT_NE(result, nullptr);
    // White at half alpha over black gives 1 * 0.5 + 0 * 0.5 = 0.5. The pixel is the centre of the
    // 32 by 24 result, far from the edges.
    EXPECT_EQ(result->colorPixels().At(16, 12), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
