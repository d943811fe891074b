/*
 * Checks that WireStartupHooks connects the projector and render pipeline code to the startup
 * hooks. Each test calls a hook as the startup code would and looks at the engine's global state
 * afterwards.
 */
#include <gtest/gtest.h>

#include "app/StartupWiring.h"
#include "core/StartupHooks.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/pipeline/GraphicsSettings.h"
#include "engine/projector/GlobalProjectorManager.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/WorldTest.h"

namespace {

class EffectsWiring : public testsupport::WorldTest {
protected:
    EffectsWiring() { WireStartupHooks(); }
    // The hooks and the pipeline asset are global, so they are emptied here to keep one test's
    // wiring out of the next.
    ~EffectsWiring() override {
        StartupHooks::Get() = StartupHooks{};
        engine::GraphicsSettings::renderPipelineAsset.reset();
    }
};

TEST_F(EffectsWiring, TheResetDropsTheProjectorManagerAndItsShadersComeFromTheShaderCache) {
    auto* manager = engine::GameObject::Create("GlobalProjectorManager")->AddComponent<engine::GlobalProjectorManager>();
    StartupHooks::Call(StartupHooks::Get().projectorShadowReset);
    EXPECT_TRUE(manager->IsDestroyed());
    // The shader cache answers with the engine's own shaders until the bundles arrive.
    EXPECT_EQ(engine::GlobalProjectorManager::shaderLookup("UI/Default"), engine::Shader::Find("UI/Default"));
    // An unknown name has to give null instead of some fallback shader.
    EXPECT_EQ(engine::GlobalProjectorManager::shaderLookup("Hidden/Nothing"), nullptr);
}

TEST_F(EffectsWiring, TheRunStepLoadsThePipelineAssetAndAMissingOneKeepsThePipeline) {
    auto previous = std::make_shared<engine::PipelineAsset>("Previous");
    engine::GraphicsSettings::renderPipelineAsset = previous;
    // The capture must exist before the hook runs, or the error would go uncounted.
    testsupport::EngineLogCapture log;
    StartupHooks::Call(StartupHooks::Get().urpReloadAsset);
    // No asset is supplied in this test, so the load fails and the earlier pipeline must stay in
    // place.
    EXPECT_EQ(engine::GraphicsSettings::renderPipelineAsset, previous);
    EXPECT_GE(log.count(engine::LogType::Error), 1u);
}

}  // namespace
