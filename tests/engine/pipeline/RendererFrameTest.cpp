/*
 * Runs whole frames and checks how cameras, renderer features and passes are driven. Features and
 * passes write to a shared call log, which shows creation, ordering, cleanup and disposal. Another
 * group reads the render record to see when the scene renderer draws into an intermediate colour
 * texture and where its final blit goes. Frames start from the fixture's asset and forward
 * renderer data, which the tests change before rendering.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/pipeline/CommandBuffer.h"
#include "engine/pipeline/IBeforeOpaquePassStub.h"
#include "engine/pipeline/PipelineRenderer.h"
#include "engine/pipeline/RenderContext.h"
#include "engine/pipeline/RenderPass.h"
#include "engine/pipeline/RendererFeature.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/pipeline/SceneRenderer.h"
#include "engine/scene/ScriptBehaviour.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/PipelineFixture.h"

namespace {

using engine::RenderPassEvent;

// Filled by the passes and features below and cleared when the fixture is constructed, so it holds
// the calls of one test.
std::vector<std::string> calls;

// A pass that logs each stage it goes through and can be told to throw instead of executing.
class NamedPass : public engine::RenderPass {
public:
    NamedPass(std::string name, RenderPassEvent event, bool throws = false) : name_(std::move(name)), throws_(throws) {
        // Set in the body because the event is a member of the base class, which this
        // constructor's initializer list cannot initialize.
        renderPassEvent = event;
    }
    void Configure(engine::CommandBuffer&, const engine::RenderTextureDescriptor&) override {
        calls.push_back(name_ + ".Configure");
    }
    void Execute(engine::RenderContext& context, engine::RenderingData& data) override {
        // Throws before the log entry and before a command buffer is taken, so a failed pass
        // leaves no Execute line.
        if (throws_) throw std::runtime_error("pass failed");
        calls.push_back(name_ + ".Execute@" + data.cameraData.camera->name());
        // The scoped holder returns the buffer to its pool at the end of the method, which keeps
        // the pool's outstanding count at zero.
        const engine::CommandBufferPool::Scoped cmd(name_);
        cmd->BeginSample(name_);
        context.ExecuteCommandBuffer(*cmd);
    }
    void FrameCleanup(engine::CommandBuffer&) override { calls.push_back(name_ + ".Cleanup"); }

private:
    std::string name_;
    bool throws_;
};

// Enqueues a fixed list of passes and logs its own creation and disposal. With an empty list it
// still counts as a feature, which the target tests rely on.
class PassFeature : public engine::RendererFeature {
public:
    explicit PassFeature(std::string name, std::vector<std::shared_ptr<NamedPass>> passes = {})
        : RendererFeature(name), passes_(std::move(passes)) {}
    void Create() override { calls.push_back(name() + ".Create"); }
    void AddRenderPasses(engine::PipelineRenderer& renderer, engine::RenderingData&) override {
        // The renderer gets a raw pointer while the feature keeps ownership, so the feature must
        // outlive the frame's use of the pass.
        for (const auto& pass : passes_) renderer.EnqueuePass(pass.get());
    }
    void Dispose() override { calls.push_back(name() + ".Dispose"); }

private:
    std::vector<std::shared_ptr<NamedPass>> passes_;
};

class RendererFrame : public pipelinetest::PipelineTest {
protected:
    RendererFrame() { calls.clear(); }
};

TEST_F(RendererFrame, PassesRunInEventOrderWithTiesInEnqueueOrderThenAllCleanUp) {
    MakeCamera("Main");
    // The passes are enqueued as late, edge, early, edge2. Sorting by event moves early to the
    // front and late to the end, while edge and edge2 share an event and keep their enqueue order.
    forward->rendererFeatures.push_back(std::make_shared<PassFeature>(
        "A", std::vector{std::make_shared<NamedPass>("late", RenderPassEvent::AfterRendering),
                         std::make_shared<NamedPass>("edge", RenderPassEvent::BeforeRenderingTransparents)}));
    forward->rendererFeatures.push_back(std::make_shared<PassFeature>(
        "B", std::vector{std::make_shared<NamedPass>("early", RenderPassEvent::BeforeRendering),
                         std::make_shared<NamedPass>("edge2", RenderPassEvent::BeforeRenderingTransparents)}));
    Frames(1);
    // Configure directly precedes Execute for each pass, but cleanup waits until the last pass has
    // executed.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "A.Create", "B.Create", "early.Configure", "early.Execute@Main", "edge.Configure",
                         "edge.Execute@Main", "edge2.Configure", "edge2.Execute@Main", "late.Configure",
                         "late.Execute@Main", "early.Cleanup", "edge.Cleanup", "edge2.Cleanup", "late.Cleanup"}));
}

TEST_F(RendererFrame, FeaturesAreMadeOnceAndDisposedWhenTheirDataDropsThem) {
    MakeCamera("Main");
    auto feature = std::make_shared<PassFeature>("F");
    forward->rendererFeatures.push_back(feature);
    Frames(2);
    // Two frames but one Create: the feature is kept from one frame to the next.
    EXPECT_EQ(calls, std::vector<std::string>{"F.Create"});
    forward->rendererFeatures.clear();
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"F.Create"}) << "only marking the data changed brings it in line";
    // Marks the data as changed, after which the next frame disposes the feature that is no longer
    // listed.
    forward->SetDirty();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"F.Create", "F.Dispose"}));
}

TEST_F(RendererFrame, AnInactiveFeatureEnqueuesNothing) {
    MakeCamera("Main");
    auto feature = std::make_shared<PassFeature>(
        "F", std::vector{std::make_shared<NamedPass>("p", RenderPassEvent::AfterRendering)});
    // The flag holds back the feature's passes but not its creation, so Create is still logged.
    feature->isActive = false;
    forward->rendererFeatures.push_back(feature);
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"F.Create"});
}

TEST_F(RendererFrame, CamerasRenderInDepthOrderAndOneSwitchedOffByAnEarlierOneIsSkipped) {
    // The cameras are made out of depth order, so the expected order of -1 before 5 cannot come
    // from creation order.
    MakeCamera("Late", 5);
    MakeCamera("Early", -1);
    engine::Camera* off = MakeCamera("SwitchedOff", 2);
    forward->rendererFeatures.push_back(std::make_shared<PassFeature>(
        "F", std::vector{std::make_shared<NamedPass>("p", RenderPassEvent::AfterRendering)}));
    const int id = engine::RenderPipelineManager::SubscribeBeginCameraRendering(
        [&](engine::RenderContext&, engine::Camera& camera) {
            // The camera at depth 2 is switched off after the frame has begun but before its turn,
            // so its enabled state has to be checked again just before it renders.
            if (camera.name() == "Early") off->setEnabled(false);
        });
    Frames(1);
    // The manager is static and the listener refers to a local variable, so it must be removed
    // before the test ends.
    engine::RenderPipelineManager::UnsubscribeBeginCameraRendering(id);
    EXPECT_EQ(calls, (std::vector<std::string>{"F.Create", "p.Configure", "p.Execute@Early", "p.Cleanup",
                                               "p.Configure", "p.Execute@Late", "p.Cleanup"}));
}

TEST_F(RendererFrame, AFailingPassIsLoggedAndTheNextCameraStillRenders) {
    testsupport::EngineLogCapture log;
    MakeCamera("First", 0);
    MakeCamera("Second", 1);
    // The failing pass comes first in event order, so the exception interrupts each camera's frame
    // at its first pass.
    forward->rendererFeatures.push_back(std::make_shared<PassFeature>(
        "F", std::vector{std::make_shared<NamedPass>("bad", RenderPassEvent::BeforeRendering, true),
                         std::make_shared<NamedPass>("good", RenderPassEvent::AfterRendering)}));
    Frames(1);
    // One exception per camera: the second entry proves that the second camera was still rendered.
    EXPECT_EQ(log.count(engine::LogType::Exception), 2u);
    // A value of -1 means no camera is current, so the failure must not leave the record inside a
    // camera.
    EXPECT_EQ(engine::RenderRecord::currentCamera(), -1);
    EXPECT_EQ(engine::CommandBufferPool::outstanding(), 0);
}

// Follows its component's enabled state and supplies no material, so only its being active can
// influence the choice of targets.
class ActiveComposer : public engine::ScriptBehaviour, public engine::IBeforeOpaquePassStub {
public:
    std::shared_ptr<engine::Material> GetProperMaterial() override { return nullptr; }
    bool IsActive() override { return enabled(); }
};

// One row of the target table: the first three settings go in, and the last two flags are what the
// recorded commands must show.
struct TargetCase {
    const char* name;
    bool feature;
    float renderScale;
    bool composer;
    bool intermediate;
    bool finalBlitToCamera;
};

void PrintTo(const TargetCase& c, std::ostream* out) { *out << c.name; }

// Combines the pipeline fixture with GoogleTest's parameter interface, since the fixture itself is
// not a parameterized test.
class SceneRendererTargets : public pipelinetest::PipelineTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(SceneRendererTargets, IntermediateAndScreenPassTargetFollowTheCamera) {
    const TargetCase& c = GetParam();
    engine::Camera* camera = MakeCamera("Main");
    if (c.feature) forward->rendererFeatures.push_back(std::make_shared<PassFeature>("F"));
    asset->setRenderScale(c.renderScale);
    if (c.composer) camera->gameObject()->AddComponent<ActiveComposer>();
    Frames(1);
    bool gotIntermediate = false;
    bool blitToCamera = false;
    // The targets are judged from the recorded commands: a temporary with the scene colour name
    // means an intermediate, and a blit to the camera target counts only if it comes from the
    // final blit's buffer.
    for (const auto& entry : engine::RenderRecord::entries()) {
        const auto& command = entry.command;
        if (command.op == engine::RenderOp::GetTemporaryRT && command.name() == engine::SceneRenderer::kColorTextureName)
            gotIntermediate = true;
        if (command.op == engine::RenderOp::Blit && entry.bufferName() == "Final Blit" &&
            command.destination == engine::RenderTargetIdentifier::CameraTarget())
            blitToCamera = true;
    }
    EXPECT_EQ(gotIntermediate, c.intermediate);
    EXPECT_EQ(blitToCamera, c.finalBlitToCamera);
    EXPECT_EQ(engine::RenderTexturePool::outstanding(), 0);
    EXPECT_EQ(engine::RenderTexturePool::leaked(), 0);
}

// A feature, a render scale other than 1 or an active composer each calls for the intermediate.
// With the composer active there is no final blit to the camera, although the intermediate exists.
INSTANTIATE_TEST_SUITE_P(Table, SceneRendererTargets,
                         ::testing::Values(TargetCase{"Plain", false, 1, false, false, false},
                                           TargetCase{"WithAFeature", true, 1, false, true, true},
                                           TargetCase{"ScaledDown", false, 0.5f, false, true, true},
                                           TargetCase{"ComposerActive", false, 1, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererFrame, RenderScaleSizesTheIntermediateButNotACameraWithATargetTexture) {
    engine::Camera* screen = MakeCamera("Screen");
    asset->setRenderScale(0.5f);
    Frames(1);
    // Returns the size of the first temporary with the scene colour name, or 0 by 0 if there is
    // none, which cannot match the expected size.
    auto sizeOfIntermediate = [] {
        for (const auto& entry : engine::RenderRecord::Of(engine::RenderOp::GetTemporaryRT))
            if (entry.command.name() == engine::SceneRenderer::kColorTextureName)
                return std::pair{entry.command.descriptor.width, entry.command.descriptor.height};
        return std::pair{0, 0};
    };
    // The fixture's screen is 32 by 18, so a scale of 0.5 gives 16 by 9.
    EXPECT_EQ(sizeOfIntermediate(), (std::pair{16, 9}));
    auto target = std::make_shared<engine::RenderTexture>("Target", 10, 10);
    // The camera data receives a raw pointer, so the shared pointer above must stay alive while
    // the frame renders.
    engine::CameraRenderData::Of(*screen).targetTexture = target.get();
    Frames(1);
    // The render scale is still 0.5, but the width stays at the target's 10 instead of becoming 5.
    EXPECT_EQ(engine::RenderRecord::Of(engine::RenderOp::GetTemporaryRT).front().command.descriptor.width, 10);
}

}  // namespace
