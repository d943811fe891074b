/*
 * Checks the event raised before a camera renders. Listeners are registered with a static manager,
 * which returns an id for removing them later. The tests cover a listener removed while the event
 * is being delivered, and the need for an active pipeline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PipelineFixture.h"

namespace {

using engine::RenderPipelineManager;

class CameraBeginEvent : public pipelinetest::PipelineTest {};

TEST_F(CameraBeginEvent, RunsBeforeEachCameraAndAnUnsubscribedListenerIsNotCalledAgain) {
    MakeCamera("A", 0);
    MakeCamera("B", 1);
    std::vector<std::string> seen;
    // Captured by reference, since the first listener is created before this id is known.
    int second = 0;
    const int first = RenderPipelineManager::SubscribeBeginCameraRendering([&](engine::RenderContext&, engine::Camera& camera) {
        seen.push_back("first@" + camera.name());
        // For camera A this removes the second listener before its turn, so it must not run even
        // once. For camera B the same id is removed again.
        RenderPipelineManager::UnsubscribeBeginCameraRendering(second);
    });
    second = RenderPipelineManager::SubscribeBeginCameraRendering(
        [&](engine::RenderContext&, engine::Camera& camera) { seen.push_back("second@" + camera.name()); });
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first@A", "first@B"}));
    RenderPipelineManager::UnsubscribeBeginCameraRendering(first);
    EXPECT_EQ(RenderPipelineManager::subscriberCount(), 0);
}

TEST_F(CameraBeginEvent, WithoutAnActivePipelineNoCameraEventRuns) {
    MakeCamera("A");
    int calls = 0;
    RenderPipelineManager::SubscribeBeginCameraRendering([&](engine::RenderContext&, engine::Camera&) { ++calls; });
    engine::GraphicsSettings::renderPipelineAsset.reset();
    Frames(1);
    EXPECT_EQ(calls, 0);
    // The graphics settings still hold no asset here, so the one call comes from the quality
    // level's asset alone.
    engine::QualitySettings::renderPipeline = asset;
    Frames(1);
    EXPECT_EQ(calls, 1) << "a quality level's own pipeline renders too";
}

}  // namespace
