/*
 * Exercises the static UrpSetting facade against the pipeline assets held in two global slots, one
 * in GraphicsSettings and one in QualitySettings, where a quality asset wins over the graphics
 * one. The first fixture puts plain assets into the slots and checks that writes and reads reach
 * the active one. The second packs two bundles, runs ReloadAsset and checks which slot was filled,
 * which was emptied and what happens on a bad asset. Both fixtures clear the slots when they
 * finish, because the slots outlive a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "effects/render/UrpSetting.h"
#include "engine/bundle/AssetType.h"
#include "engine/pipeline/GraphicsSettings.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/LoaderFixture.h"

namespace {

using engine::PipelineAsset;

class UrpSettingTest : public ::testing::Test {
protected:
    UrpSettingTest() { engine::GraphicsSettings::renderPipelineAsset = asset; }
    ~UrpSettingTest() override {
        // A quality asset left behind would take precedence over the one the next test installs,
        // so both slots are cleared even though the constructor fills just one.
        engine::GraphicsSettings::renderPipelineAsset.reset();
        engine::QualitySettings::renderPipeline.reset();
    }
    std::shared_ptr<PipelineAsset> asset = std::make_shared<PipelineAsset>("Pipeline");
};

// One property per row: write goes through the facade, stored looks at the asset itself and
// readBack asks the facade again. Checking both ways catches a setter and a getter that agree with
// each other but use the wrong object.
struct FacadeCase {
    const char* name;
    std::function<void()> write;
    std::function<bool(const PipelineAsset&)> stored;
    std::function<bool()> readBack;
};

TEST_F(UrpSettingTest, EveryPropertyWritesAndReadsTheActiveAsset) {
    // Three rows expect a different value from the one written: a render scale of 3 is held at 2,
    // 99 lights become kMaxPerObjectLights, and a shadow map of 1000 becomes 1024. The other rows
    // expect their value unchanged.
    const FacadeCase cases[] = {
        {"renderScale", [] { UrpSetting::setRenderScale(3); }, [](const PipelineAsset& a) { return a.renderScale() == 2; },
         [] { return UrpSetting::renderScale() == 2; }},
        {"depthRTScale", [] { UrpSetting::setDepthRTScale(0.5f); }, [](const PipelineAsset& a) { return a.depthRTScale == 0.5f; },
         [] { return UrpSetting::depthRTScale() == 0.5f; }},
        {"supportsHDR", [] { UrpSetting::setSupportsHDR(false); }, [](const PipelineAsset& a) { return !a.supportsHDR; },
         [] { return !UrpSetting::supportsHDR(); }},
        {"supportsMainLightShadows", [] { UrpSetting::setSupportsMainLightShadows(false); },
         [](const PipelineAsset& a) { return !a.supportsMainLightShadows; }, [] { return !UrpSetting::supportsMainLightShadows(); }},
        {"supportsCameraDepthTexture", [] { UrpSetting::setSupportsCameraDepthTexture(true); },
         [](const PipelineAsset& a) { return a.supportsCameraDepthTexture; }, [] { return UrpSetting::supportsCameraDepthTexture(); }},
        {"useSRPBatcher", [] { UrpSetting::setUseSRPBatcher(false); }, [](const PipelineAsset& a) { return !a.useSRPBatcher; },
         [] { return !UrpSetting::useSRPBatcher(); }},
        {"postProcessOpen", [] { UrpSetting::setPostProcessOpen(false); }, [](const PipelineAsset& a) { return !a.postProcessOpen; },
         [] { return !UrpSetting::postProcessOpen(); }},
        {"maxAdditionalLightsCount", [] { UrpSetting::setMaxAdditionalLightsCount(99); },
         [](const PipelineAsset& a) { return a.maxAdditionalLightsCount() == PipelineAsset::kMaxPerObjectLights; },
         [] { return UrpSetting::maxAdditionalLightsCount() == PipelineAsset::kMaxPerObjectLights; }},
        {"mainLightShadowmapResolution", [] { UrpSetting::setMainLightShadowmapResolution(1000); },
         [](const PipelineAsset& a) { return a.mainLightShadowmapResolution() == 1024; },
         [] { return UrpSetting::mainLightShadowmapResolution() == 1024; }},
        {"shadowCascadeCount", [] { UrpSetting::setShadowCascadeCount(4); },
         [](const PipelineAsset& a) { return a.shadowCascadeCount() == 4; }, [] { return UrpSetting::shadowCascadeCount() == 4; }},
    };
    for (const FacadeCase& c : cases) {
        c.write();
        EXPECT_TRUE(c.stored(*asset)) << c.name;
        EXPECT_TRUE(c.readBack()) << c.name;
    }
}

TEST_F(UrpSettingTest, AQualityOverrideIsTheAssetTheFacadeWorksOn) {
    auto quality = std::make_shared<PipelineAsset>("Quality");
    engine::QualitySettings::renderPipeline = quality;
    UrpSetting::setRenderScale(0.5f);
    EXPECT_EQ(UrpSetting::GetUrpAsset(), quality);
    EXPECT_FLOAT_EQ(quality->renderScale(), 0.5f);
    // 1 is what a new asset starts with, so the write went to the quality asset alone.
    EXPECT_FLOAT_EQ(asset->renderScale(), 1);
}

TEST_F(UrpSettingTest, WithoutAnActiveAssetEveryPropertyFailsPlainly) {
    engine::GraphicsSettings::renderPipelineAsset.reset();
    EXPECT_EQ(UrpSetting::GetUrpAsset(), nullptr);
    EXPECT_THROW(UrpSetting::setRenderScale(1), std::runtime_error);
    EXPECT_THROW(UrpSetting::shadowCascadeCount(), std::runtime_error);
    engine::GraphicsSettings::renderPipelineAsset = asset;
    // The slot still holds a non-null pointer here, since Destroy cannot release the shared
    // ownership through a raw pointer; the null result below therefore depends on the asset's
    // destroyed state.
    engine::Object::Destroy(asset.get());
    EXPECT_EQ(UrpSetting::GetUrpAsset(), nullptr) << "an unloaded asset renders nothing";
}

// The game's two assets packed into bundles, loaded as the start-up's Run step loads them.
class UrpSettingReload : public loaderfixture::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        // The starting state is the reverse of the expected result: ReloadAsset has to fill the
        // empty graphics slot and empty the occupied quality slot.
        engine::GraphicsSettings::renderPipelineAsset.reset();
        engine::QualitySettings::renderPipeline = std::make_shared<PipelineAsset>("Override");
    }
    void TearDown() override {
        engine::GraphicsSettings::renderPipelineAsset.reset();
        engine::QualitySettings::renderPipeline.reset();
        LoaderTest::TearDown();
    }
    // The text is packed as it stands, so a test can pass something that is not JSON. Install has
    // to come before ReloadAsset, which finds the two assets in the installed bundles.
    void Pack(const std::string& pipelineJson) {
        packfixture::SourceFolder source = Source();
        source.File("src/pipeline.json", pipelineJson).File("src/post.json", "{}");
        source.Bundle({{"url", "materials/urpassets/universalrenderpipelineasset.bytes"},
                       {"assets", {{{"file", "src/pipeline.json"}, {"type", "PipelineAsset"},
                                    {"name", "universalrenderpipelineasset"}}}}});
        source.Bundle({{"url", "materials/urpassets/custompostprocessdata.bytes"},
                       {"assets", {{{"file", "src/post.json"}, {"type", "PostProcessData"},
                                    {"name", "custompostprocessdata"}}}}});
        Install(source);
    }
};

TEST_F(UrpSettingReload, InstallsTheGameAssetWithItsPostProcessingAtEveryQualityLevel) {
    Pack(R"({"renderers": [{"kind": "forward"}, {"kind": "ui"}], "renderScale": 0.75})");
    UrpSetting::ReloadAsset();
    const auto installed = engine::GraphicsSettings::renderPipelineAsset;
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(engine::QualitySettings::renderPipeline, nullptr);
    EXPECT_EQ(UrpSetting::GetUrpAsset(), installed);
    EXPECT_FLOAT_EQ(UrpSetting::renderScale(), 0.75f);
    // Renderer 0 is the first entry of the packed list, the forward one; a renderer of another
    // kind would make the cast null and stop the test at the next line.
    const auto* forward = dynamic_cast<engine::ForwardRendererData*>(installed->GetRenderData(0).get());
    ASSERT_NE(forward, nullptr);
    ASSERT_NE(forward->postProcessData, nullptr);
    EXPECT_EQ(forward->postProcessData->name(), "custompostprocessdata");
}

TEST_F(UrpSettingReload, AnAssetThatDoesNotLoadIsLoggedAndThePipelineStays) {
    Pack("not json");
    auto previous = std::make_shared<PipelineAsset>("Previous");
    engine::GraphicsSettings::renderPipelineAsset = previous;
    const auto override = engine::QualitySettings::renderPipeline;
    testsupport::EngineLogCapture log;
    UrpSetting::ReloadAsset();
    EXPECT_EQ(engine::GraphicsSettings::renderPipelineAsset, previous);
    // The override goes away only once a new asset has been installed, so a failed load must leave
    // this slot alone as well.
    EXPECT_EQ(engine::QualitySettings::renderPipeline, override);
    bool named = false;
    for (const auto& message : log.messages())
        named |= message.condition.find("UniversalRenderPipelineAsset") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
