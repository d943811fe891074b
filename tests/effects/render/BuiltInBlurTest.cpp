/*
 * Draws cameras without a render pipeline and checks the image effects attached to them, first the
 * blur and then two simple compositing components. Tests of the order of work run a frame and read
 * the recorded blits as a list of pass numbers. Tests of the picture switch on BlitExecutor before
 * the frame, so that blits change real pixels, and then read the back buffer. The blur works once
 * and then lets frames through, so a test that needs a second blur has to disable and enable the
 * effect in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "effects/render/MaterialImageEffects.h"
#include "effects/render/RapidBlurEffect.h"
#include "engine/pipeline/Graphics.h"
#include "tests/effects/EffectsFixture.h"

namespace {

using engine::RenderOp;

// Cameras drawn without a pipeline asset, so their image effects run.
class BuiltInBlur : public effectstest::EffectsTest {
protected:
    BuiltInBlur() {
        engine::GraphicsSettings::renderPipelineAsset.reset();
        camera = MakeCamera("Main");
        other = MakeCamera("Other", -1);
        effect = camera->gameObject()->AddComponent<RapidBlurEffect>();
        // The effect switches this listed camera off once the blurred picture exists and back on
        // when it is itself disabled.
        effect->AddCamera(other);
    }

    // Lists the blits of the last frame in order, with -9 for one that does not use the blur's
    // material, which sets a plain copy apart from a real pass.
    std::vector<int> BlurPasses() {
        std::vector<int> passes;
        for (const auto& entry : engine::RenderRecord::Of(RenderOp::Blit)) {
            const engine::Material* material = entry.command.material;
            // The null test matters when the effect has no material: without it a plain copy would
            // match an empty CurMaterial and report its pass.
            passes.push_back(material != nullptr && material == effect->CurMaterial.get() ? entry.command.pass : -9);
        }
        return passes;
    }

    engine::Camera* camera = nullptr;
    engine::Camera* other = nullptr;
    RapidBlurEffect* effect = nullptr;
};

TEST_F(BuiltInBlur, BlursOnceAtAQuarterPerSideThenPassesFramesThrough) {
    engine::Screen::width = 1920;
    engine::Screen::height = 1080;
    Frames(1);
    EXPECT_EQ(BlurPasses(), (std::vector<int>{0, 1, 2, 1, 2, 4, -9})) << "down-sample, two iterations, black mask, copy";
    std::vector<std::pair<int, int>> sizes;
    for (const auto& entry : engine::RenderRecord::Of(RenderOp::Blit))
        if (entry.command.pass == 1) sizes.emplace_back(entry.command.destination.texture->width(), entry.command.destination.texture->height());
    // A quarter per side of 1920 by 1080 is 480 by 270, read from the target of the first pass 1
    // blit.
    EXPECT_EQ(sizes.front(), (std::pair{480, 270}));
    EXPECT_FALSE(effect->startBlur);
    EXPECT_FALSE(other->enabled());
    // The finished blur has cleared startBlur, so this frame needs a single copy.
    Frames(1);
    EXPECT_EQ(BlurPasses(), std::vector<int>{-9}) << "a plain copy once blurred";
    EXPECT_EQ(engine::RenderTexturePool::outstanding(), 0);
    effect->setEnabled(false);
    EXPECT_TRUE(other->enabled());
}

// The passes expected for one combination of the two mask switches, ending in the plain copy to
// the screen.
struct MaskCase {
    const char* name;
    bool needMask;
    bool needBlack;
    std::vector<int> passes;
};

// GoogleTest finds this function by the argument's type and uses it to name the case in failure
// messages.
void PrintTo(const MaskCase& c, std::ostream* out) { *out << c.name; }

class BuiltInBlurMasks : public BuiltInBlur, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(BuiltInBlurMasks, RunTheirPassesAndCopyTheRightResult) {
    effect->needMask = GetParam().needMask;
    effect->needBlack = GetParam().needBlack;
    // Without iterations the pairs of passes 1 and 2 drop out, so only pass 3 for the mask and
    // pass 4 for the black can vary between the cases.
    effect->BlurIterations = 0;
    Frames(1);
    EXPECT_EQ(BlurPasses(), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(Table, BuiltInBlurMasks,
                         ::testing::Values(MaskCase{"MaskAndBlack", true, true, {0, 3, 4, -9}},
                                           MaskCase{"MaskOnly", true, false, {0, 3, -9}},
                                           MaskCase{"BlackOnly", false, true, {0, 4, -9}},
                                           MaskCase{"Neither", false, false, {0, -9}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuiltInBlur, WithoutItsShaderItOnlyCopies) {
    // With no blur shader there is nothing to show in place of the listed camera, so it has to
    // stay on.
    engine::Shader::ResetBuiltinsForTests();
    Frames(1);
    EXPECT_EQ(BlurPasses(), std::vector<int>{-9});
    EXPECT_TRUE(other->enabled());
}

TEST_F(BuiltInBlur, AnImpulseSpreadsAndKeepsItsSumAndTheMaskMixesTheSourceBack) {
    engine::BlitExecutor::setEnabled(true);
    engine::Screen::width = 64;
    engine::Screen::height = 64;
    // No down-sampling keeps the blur at the full 64 by 64, so a spread of one pixel can be read
    // straight from the screen.
    effect->DownSampleNum = 0;
    effect->BlurSpreadSize = 1;
    effect->BlurIterations = 1;
    effect->needBlack = false;
    auto* spot = MakeRenderer("spot", 0);
    // A rectangle of 1/64 per side at 32/64 covers exactly pixel (32, 32), a single white point on
    // a clear background.
    Paint(spot, {32 / 64.0f, 32 / 64.0f, 1 / 64.0f, 1 / 64.0f}, engine::Color::white(), 0.5f);
    camera->backgroundColor = engine::Color::clear();
    Frames(1);
    const engine::PixelImage& screen = engine::RenderPipeline::BackBuffer().colorPixels();
    // The blur may only move light about: the one white pixel has a red sum of 1, and the blurred
    // picture must still add up to it.
    const engine::Color sum = screen.Sum();
    EXPECT_NEAR(sum.r, 1, 1e-4);
    EXPECT_LT(screen.At(32, 32).r, 0.5f) << "the impulse spread out";
    EXPECT_GT(screen.At(33, 33).r, 0);
    EXPECT_EQ(screen.At(40, 40).r, 0) << "but not far";

    auto mask = std::make_shared<engine::RenderTexture>("mask", 64, 64);
    mask->colorPixels().Fill(engine::Color::white());
    effect->needMask = true;
    effect->BlurMask = mask;
    // Switching the effect off and on makes it blur again, this time with the mask; otherwise the
    // next frame would be a plain copy.
    effect->setEnabled(false);
    effect->setEnabled(true);
    Frames(1);
    EXPECT_EQ(screen.At(32, 32), engine::Color::white()) << "a white blur mask keeps the sharp source";
}

TEST_F(BuiltInBlur, CompositionCopiesThroughItsMaterialAndBlitColorShowsItsTexture) {
    // The blur is put out of the way so that the composition alone decides the picture.
    effect->setEnabled(false);
    engine::BlitExecutor::setEnabled(true);
    auto* composition = camera->gameObject()->AddComponent<PostUIColorComposition>();
    composition->BlitMat = std::make_shared<engine::Material>("composition", engine::Shader::Find(kOverlayShader));
    auto ui = std::make_shared<engine::RenderTexture>("ui", 4, 4);
    ui->colorPixels().Fill(engine::Color{0, 1, 0, 1});
    composition->BlitMat->SetTexture(engine::ShaderProperty::ToID("_OverlayTex"), ui.get());
    camera->backgroundColor = engine::Color::red();
    Frames(1);
    EXPECT_EQ(engine::RenderPipeline::BackBuffer().colorPixels().At(3, 3), engine::Color::green());

    // Likewise, only one of the two components may draw at a time, or the result could not be told
    // apart.
    composition->setEnabled(false);
    auto* color = camera->gameObject()->AddComponent<BlitColor>();
    color->combined_rt = std::make_shared<engine::RenderTexture>("combined", 2, 2);
    color->combined_rt->colorPixels().Fill(engine::Color::blue());
    Frames(1);
    EXPECT_EQ(engine::RenderPipeline::BackBuffer().colorPixels().At(10, 10), engine::Color::blue());
}

TEST_F(BuiltInBlur, ATargetTextureGoesToEveryListedCamera) {
    auto target = std::make_shared<engine::RenderTexture>("target", 8, 8);
    // The texture goes to the cameras added to the effect, not to the camera that carries it.
    effect->SetCameraTargetTexture(target.get());
    EXPECT_EQ(engine::CameraRenderData::Of(*other).targetTexture.get(), target.get());
    EXPECT_EQ(engine::CameraRenderData::Of(*camera).targetTexture.get(), nullptr);
}

}  // namespace
