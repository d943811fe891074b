/*
 * Checks rendering when no pipeline asset is set, where the image effects on a camera form a
 * chain. Each effect copies its source to its destination, logs its name and adds a step to one
 * pixel. The log shows which effects ran and which one received the back buffer, while the pixel
 * shows that their results add up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pipeline/Graphics.h"
#include "engine/pipeline/ImageEffect.h"
#include "engine/scene/ScriptBehaviour.h"
#include "tests/support/PipelineFixture.h"

namespace {

// Shared by the effects and the test body, so the fixture empties it before each test.
std::vector<std::string> order;

// Adds its step to the red channel so the chain's order shows in the pixels.
class StepEffect : public engine::ScriptBehaviour, public engine::ImageEffect {
public:
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override {
        order.push_back(name() + (source->name() == "Screen" ? "<screen" : "") +
                        (destination == &engine::RenderPipeline::BackBuffer() ? ">screen" : ""));
        // The copy comes first because it overwrites the destination, and a step added earlier
        // would be lost.
        engine::Graphics::Blit(source, destination);
        destination->colorPixels().At(0, 0).r += step;
    }
    float step = 0;
};

class BuiltInPath : public pipelinetest::PipelineTest {
protected:
    BuiltInPath() {
        engine::GraphicsSettings::renderPipelineAsset.reset();
        engine::BlitExecutor::setEnabled(true);
        order.clear();
    }
};

TEST_F(BuiltInPath, ImageEffectsRunInComponentOrderAndTheLastWritesTheScreen) {
    engine::Camera* camera = MakeCamera("Main");
    camera->backgroundColor = engine::Color::clear();
    auto* first = camera->gameObject()->AddComponent<StepEffect>();
    first->step = 0.25f;
    auto* off = camera->gameObject()->AddComponent<StepEffect>();
    off->setEnabled(false);
    auto* second = camera->gameObject()->AddComponent<StepEffect>();
    second->step = 0.5f;
    Frames(1);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1], second->name() + ">screen");
    // The clear background gives 0, then 0 + 0.25 + 0.5 = 0.75. The disabled effect has a step of
    // 0, so only the log's size proves that it was skipped.
    EXPECT_FLOAT_EQ(engine::RenderPipeline::BackBuffer().colorPixels().At(0, 0).r, 0.75f);
    EXPECT_EQ(engine::RenderTexturePool::outstanding(), 0);
    EXPECT_EQ(engine::RenderTexturePool::leaked(), 0);
}

}  // namespace
