/*
 * Runs blits on the CPU over small images and checks the resulting pixels. A blit without a
 * material, or with a pass that nobody registered, is a plain resampling copy; otherwise the
 * function registered for the shader name and pass writes the destination. Such a pass reads its
 * values from the material first and then from the shader globals. The later tests run blits
 * through a command buffer, which records work and does it only when the context executes it, and
 * check how global textures and keywords are set and removed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/bundle/RenderAssets.h"
#include "engine/pipeline/BlitExecutor.h"
#include "engine/pipeline/CommandBuffer.h"
#include "engine/pipeline/RenderContext.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/pipeline/ShaderGlobals.h"
#include "tests/support/PipelineFixture.h"

namespace {

using engine::Color;
using engine::PixelImage;

PixelImage image(int width, int height, const Color& color) {
    PixelImage pixels;
    pixels.Resize(width, height);
    pixels.Fill(color);
    return pixels;
}

class BlitExecutorTest : public pipelinetest::PipelineTest {
protected:
    // Blitting is switched on for each test, before its body runs.
    BlitExecutorTest() { engine::BlitExecutor::setEnabled(true); }

    std::shared_ptr<engine::Material> MaterialOf(const char* shaderName) {
        return std::make_shared<engine::Material>("m", std::make_shared<engine::Shader>(shaderName));
    }
};

TEST_F(BlitExecutorTest, ACopyResamplesAndAnUnregisteredPassCopiesToo) {
    PixelImage source = image(4, 4, Color::black());
    source.At(0, 0) = Color::white();
    PixelImage half = image(2, 2, Color::red());
    engine::BlitExecutor::Blit(source, engine::FilterMode::Bilinear, half, nullptr, 0);
    // One white and three black texels average to 0.25, while alpha is 1 in all four and stays 1.
    EXPECT_EQ(half.At(0, 0), (Color{0.25f, 0.25f, 0.25f, 1})) << "the 2x2 corner averaged";
    EXPECT_EQ(half.At(1, 1), Color::black());
    const auto material = MaterialOf("Unknown/Shader");
    PixelImage point = image(2, 2, Color::red());
    // The centre of the first target pixel is at 0.5 / 2 * 4 = 1 in source texels, exactly where
    // texel 1 begins. Point sampling therefore picks the black (1, 1) and not the white corner.
    engine::BlitExecutor::Blit(source, engine::FilterMode::Point, point, material.get(), 3);
    EXPECT_EQ(point.At(0, 0), Color::black()) << "the nearest texel of (1, 1)'s centre";
}

TEST_F(BlitExecutorTest, PassMinusOneRunsEveryRegisteredPassInOrderAndABlitMayReadWhatItWrites) {
    std::vector<int> ran;
    // The passes are registered out of order, so running them in order of registration would fail
    // the check below.
    for (int pass : {2, 0, 1}) {
        // The pass number is captured by value because it changes with each turn of the loop,
        // while ran is shared by reference to collect the order.
        engine::BlitExecutor::RegisterPass("Test/Steps", pass, [&ran, pass](const engine::BlitContext& blit) {
            ran.push_back(pass);
            for (int y = 0; y < blit.destination.height(); ++y)
                for (int x = 0; x < blit.destination.width(); ++x) blit.destination.At(x, y) = blit.SourceAt(x, y) * 0.5f;
        });
    }
    const auto material = MaterialOf("Test/Steps");
    PixelImage pixels = image(2, 2, Color::white());
    // Source and destination are the same image here, and -1 asks for every registered pass.
    engine::BlitExecutor::Blit(pixels, engine::FilterMode::Point, pixels, material.get(), -1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    // If each pass read the result of the one before, three halvings would leave 0.125 instead of
    // 0.5.
    EXPECT_EQ(pixels.At(1, 1), Color::white() * 0.5f) << "each pass read the untouched source";
}

TEST_F(BlitExecutorTest, PassesReadMaterialValuesBeforeGlobalOnes) {
    const int scale = engine::ShaderProperty::ToID("_TestScale");
    const int mask = engine::ShaderProperty::ToID("_TestMask");
    engine::BlitExecutor::RegisterPass("Test/Scale", 0, [&](const engine::BlitContext& blit) {
        // Texture gives null when neither the material nor the globals have one, and the factor is
        // then 1.
        const PixelImage* maskPixels = blit.Texture(mask);
        const float m = maskPixels ? maskPixels->At(0, 0).r : 1;
        blit.destination.Fill(Color{blit.Float(scale) * m, 0, 0, 1});
    });
    auto material = MaterialOf("Test/Scale");
    engine::ShaderGlobals::SetGlobalFloat(scale, 3);
    PixelImage out = image(1, 1, Color::black());
    engine::BlitExecutor::Blit(out, engine::FilterMode::Point, out, material.get(), 0);
    // The material has no value yet, so the global 3 is used, times 1 for the missing mask.
    EXPECT_FLOAT_EQ(out.At(0, 0).r, 3);
    material->SetFloat(scale, 2);
    auto maskTexture = std::make_shared<engine::RenderTexture>("mask", 1, 1);
    maskTexture->colorPixels().Fill(Color{0.5f, 0, 0, 1});
    engine::ShaderGlobals::SetGlobalTexture(mask, maskTexture.get());
    engine::BlitExecutor::Blit(out, engine::FilterMode::Point, out, material.get(), 0);
    // The material's 2 now hides the global 3, and the global mask halves it: 2 * 0.5 = 1.
    EXPECT_FLOAT_EQ(out.At(0, 0).r, 1);
}

TEST_F(BlitExecutorTest, ACommandBufferBlitsBetweenTemporariesAndPublishesOne) {
    engine::Camera* camera = MakeCamera("Main");
    engine::CameraData data;
    data.camera = camera;
    engine::RenderContext context(&data);
    const int a = engine::ShaderProperty::ToID("_TempA");
    const int b = engine::ShaderProperty::ToID("_TempB");
    engine::CommandBuffer cmd("test");
    // The calls on cmd only record. No texture is taken and no pixel is written before
    // ExecuteCommandBuffer.
    cmd.GetTemporaryRT(a, {4, 4});
    cmd.GetTemporaryRT(b, {2, 2});
    cmd.SetRenderTarget(engine::RenderTargetIdentifier::Temporary(a));
    cmd.ClearRenderTarget(false, true, Color::green());
    cmd.Blit(engine::RenderTargetIdentifier::Temporary(a), engine::RenderTargetIdentifier::Temporary(b));
    cmd.SetGlobalTexture(engine::ShaderProperty::ToID("_Published"), engine::RenderTargetIdentifier::Temporary(b));
    // The green goes from the first temporary through the smaller second one to the camera target,
    // which is the back buffer here.
    cmd.Blit(engine::RenderTargetIdentifier::Temporary(b), engine::RenderTargetIdentifier::CameraTarget());
    context.ExecuteCommandBuffer(cmd);
    // The global comes back as a more general texture type, so a cast is needed to reach its
    // pixels.
    auto* published = dynamic_cast<engine::RenderTexture*>(engine::ShaderGlobals::GetGlobalTexture("_Published"));
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->width(), 2);
    EXPECT_EQ(published->colorPixels().At(1, 1), Color::green());
    EXPECT_EQ(engine::RenderPipeline::BackBuffer().colorPixels().At(31, 17), Color::green());
    // Both temporaries are still taken after the buffer has run: they last until they are
    // released, which keeps the published one readable.
    EXPECT_EQ(engine::RenderTexturePool::outstanding(), 2);
    // Executing leaves the recorded commands in place. Without Clear the second run would repeat
    // the first and take two more temporaries.
    cmd.Clear();
    cmd.ReleaseTemporaryRT(a);
    cmd.ReleaseTemporaryRT(b);
    context.ExecuteCommandBuffer(cmd);
    EXPECT_EQ(engine::RenderTexturePool::outstanding(), 0);
    // The log covers both runs in order, each entry prefixed with the name of the buffer.
    EXPECT_EQ(RecordedOps(), (std::vector<std::string>{"test:GetTemporaryRT", "test:GetTemporaryRT", "test:SetRenderTarget",
                                                       "test:ClearRenderTarget", "test:Blit", "test:SetGlobalTexture",
                                                       "test:Blit", "test:ReleaseTemporaryRT",
                                                       "test:ReleaseTemporaryRT"}));
}

TEST_F(BlitExecutorTest, AGlobalTextureIsHeldByHandleAndUnpublishedByTexture) {
    auto texture = std::make_shared<engine::RenderTexture>("t", 1, 1);
    engine::ShaderGlobals::SetGlobalTexture("_One", texture.get());
    engine::ShaderGlobals::SetGlobalTexture("_Two", texture.get());
    // One call removes the texture under both names.
    engine::ShaderGlobals::UnpublishTexture(texture.get());
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalTexture("_One"), nullptr);
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalTexture("_Two"), nullptr);
    engine::ShaderGlobals::SetGlobalTexture("_One", texture.get());
    engine::Object::Destroy(texture.get());
    // Destroying the texture makes the global read as null instead of leaving a dangling pointer,
    // even though the shared pointer here still exists.
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalTexture("_One"), nullptr);
}

TEST_F(BlitExecutorTest, KeywordsSwitchOnAndOff) {
    EXPECT_FALSE(engine::ShaderGlobals::IsKeywordEnabled("TEST_KEYWORD"));
    // Switching off a keyword that is not on must do no harm, and must not stop it from being
    // switched on next.
    engine::ShaderGlobals::DisableKeyword("TEST_KEYWORD");
    engine::ShaderGlobals::EnableKeyword("TEST_KEYWORD");
    EXPECT_TRUE(engine::ShaderGlobals::IsKeywordEnabled("TEST_KEYWORD"));
    engine::ShaderGlobals::DisableKeyword("TEST_KEYWORD");
    EXPECT_FALSE(engine::ShaderGlobals::IsKeywordEnabled("TEST_KEYWORD"));
}

}  // namespace
