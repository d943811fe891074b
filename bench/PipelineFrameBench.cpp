// A frame of the render pipeline as a game scene drives it: the toon-edge pass on a player
// character, the screen blur on the UI camera, a planar reflection of the main camera and a
// projector shadow over 500 receivers (its casters rendered into the 1024 x 1024 shadow texture),
// recorded and executed on a 256 x 144 screen through the CPU stand-ins of the game's shaders.
// Its floor runs the same frame's blits and clears as plain copy and fill loops over the same
// pixels. Both count the allocations per frame after the first frames, which must be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/CountedAllocations.h"
#include "bench/RunTimes.h"
#include "effects/render/ColorComposition.h"
#include "effects/render/EdgeDetectRenderFeature.h"
#include "effects/render/PlanarReflection.h"
#include "effects/render/RapidBlur.h"
#include "effects/render/ShadowCameraCtrl.h"
#include "engine/camera/Camera.h"
#include "engine/pipeline/BlitExecutor.h"
#include "engine/pipeline/CameraRenderData.h"
#include "engine/pipeline/FlatRectPaint.h"
#include "engine/pipeline/GraphicsSettings.h"
#include "engine/pipeline/RenderRecord.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerNames.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/services/Screen.h"
#include "tests/support/ShaderStandIns.h"

namespace {

using engine::GameObject;

constexpr int kWidth = 256;
constexpr int kHeight = 144;
constexpr int kReceivers = 500;
constexpr int kWarmUpFrames = 70;  // past the pool's keep time, so its steady state is measured
constexpr float kFrame = 1.0f / 30;
constexpr const char* kOverlayShader = "UI/Overlay Composition";

// rendererIndex refers to the rendererDataList that Scene fills, so a change of that list's order
// must be carried over to the callers here: the UI camera passes 1 and the shadow camera sets 2
// itself.
engine::Camera* camera(const char* name, float depth, int rendererIndex) {
    auto* c = GameObject::Create(name)->AddComponent<engine::Camera>();
    c->depth = depth;
    engine::CameraRenderData& data = engine::CameraRenderData::Of(*c);
    data.rendererIndex = rendererIndex;
    data.renderPostProcessing = true;
    return c;
}

void addPlayer() {
    GameObject* object = GameObject::Create("player");
    object->setLayer(engine::LayerMask::NameToLayer("Player"));
    object->transform()->setPosition({0, 1, 0});
    auto shader = std::make_shared<engine::Shader>("Toon");
    // The shader carries this tag so that a pass selecting by tag has a player material to pick
    // up.
    shader->passTags = {"ToonDepthNormalRender"};
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterial = std::make_shared<engine::Material>("toon", shader);
    auto* paint = object->AddComponent<engine::FlatRectPaint>();
    paint->viewportRect = {0.3f, 0.2f, 0.4f, 0.6f};
    paint->color = {0.8f, 0.6f, 0.4f, 1};
    paint->depth = 0.3f;
}

// Builds one caster, 500 receivers sharing a single ground mesh, and the camera that looks down on
// them. The objects are told apart by their tag strings, so those must stay exactly as written.
void addShadows() {
    GameObject* projector = GameObject::Create("caster");
    projector->setTag("ShadowProjector");
    projector->AddComponent<engine::MeshFilter>()->sharedMesh = std::make_shared<engine::Mesh>("caster");
    auto ground = std::make_shared<engine::Mesh>("ground");
    for (int i = 0; i < kReceivers; ++i) {
        GameObject* receiver = GameObject::Create("receiver");
        receiver->setTag("ShadowReciver");
        // A grid of 25 columns and 20 rows: receiver 0 stands at (0, 0, 0), receiver 26 at (1, 0,
        // 1) and the last, 499, at (24, 0, 19).
        receiver->transform()->setPosition({static_cast<float>(i % 25), 0, static_cast<float>(i / 25)});
        receiver->AddComponent<engine::MeshFilter>()->sharedMesh = ground;
    }
    GameObject* shadowCamera = GameObject::Create("ShadowCamera");
    // x = 12 is the middle column of the grid and z = 10 is next to its middle row, 30 units above
    // the ground; the 90 degree pitch turns the view straight down.
    shadowCamera->transform()->setPosition({12, 30, 10});
    shadowCamera->transform()->setEulerAngles({90, 0, 0});
    shadowCamera->AddComponent<engine::Camera>()->orthographicSize = 20;
    shadowCamera->AddComponent<ShadowCameraCtrl>();
    // The casters render through a renderer of their own, without the scene's features.
    engine::CameraRenderData::Of(*shadowCamera->GetComponent<engine::Camera>()).rendererIndex = 2;
}

// The game scene of one benchmark run, with the pipeline's static state set up and put back.
struct Scene {
    // The world member is constructed before this body runs, so the objects created here have a
    // world to live in. Shaders and the pipeline asset come first, then the cameras and components
    // that depend on them.
    Scene() {
        engine::Screen::width = kWidth;
        engine::Screen::height = kHeight;
        // Registered before any component is added; the overlay material below already looks its
        // shader up by name with Shader::Find.
        for (const char* name : {"Hidden/Outline Post Process", "Hidden/Normals Texture", "Hidden/CopyDepth",
                                 "ZB/Mobile RapidBlur", "Projector/Multiply", "Hidden/Shadow", kOverlayShader})
            engine::Shader::AddBuiltin(name);
        shaderstandins::RegisterAll(kOverlayShader);
        engine::BlitExecutor::setEnabled(true);
        auto asset = std::make_shared<engine::PipelineAsset>("Pipeline");
        auto forward = std::make_shared<engine::ForwardRendererData>();
        // Only the renderer at index 0 gets the edge feature; the third one, for the casters, is a
        // forward renderer with no features.
        forward->rendererFeatures.push_back(std::make_shared<EdgeDetectRenderFeature>());
        // The order is the contract with the cameras' rendererIndex: 0 is the scene's forward
        // renderer, 1 the UI renderer, 2 the casters' renderer.
        asset->rendererDataList = {forward, std::make_shared<engine::UIRendererData>(),
                                   std::make_shared<engine::ForwardRendererData>("Casters")};
        engine::GraphicsSettings::renderPipelineAsset = asset;

        engine::Camera* main = camera("Main", 0, -1);
        main->transform()->setPosition({0, 3, -10});
        auto* water = GameObject::Create("Water")->AddComponent<PlanarReflection>();
        // The reflection follows this camera, so the main camera has to exist before the water is
        // set up.
        water->mainCamera = main;
        water->textureSize = 128;
        addPlayer();
        engine::Camera* ui = camera("UICamera", 10, 1);
        // A mask with the single bit of the UI layer, which leaves the player, on its own layer,
        // out of this camera's view.
        ui->cullingMask = 1 << engine::LayerMask::NameToLayer("UI");
        ui->gameObject()->AddComponent<ColorComposition>()->BlitMat =
            std::make_shared<engine::Material>("overlay", engine::Shader::Find(kOverlayShader));
        ui->gameObject()->AddComponent<RapidBlur>();
        addShadows();
    }
    // Runs while the world is still alive, since members are destroyed after this body. It clears
    // the static pipeline state so that the next Scene, or another benchmark in the same process,
    // starts from a known state.
    ~Scene() {
        engine::GraphicsSettings::renderPipelineAsset.reset();
        engine::BlitExecutor::setEnabled(false);
        engine::BlitExecutor::ClearRegistrations();
    }

    engine::World world;
};

// To be called once the timing loop has ended, when iterations() holds the final count. The zero
// check avoids a division by zero when no iteration ran.
void finish(benchmark::State& state, long long allocated) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocated) / frames : 0;
}

void BM_PipelineFrame(benchmark::State& state) {
    auto scene = std::make_unique<Scene>();
    for (int i = 0; i < kWarmUpFrames; ++i) scene->world.Tick(kFrame);
    // Counted after the warm-up and before the timed loop, as a sample of one settled frame; the
    // mesh draws are sampled from the last timed frame instead.
    const auto blits = engine::RenderRecord::Of(engine::RenderOp::Blit).size();
    // During wraps the whole loop, so the total covers every timed frame and finish divides it. A
    // single allocation in 1,000 frames still shows, as 0.001.
    finish(state, countedallocations::During([&] {
        for (auto _ : state) scene->world.Tick(kFrame);
    }));
    state.counters["blits_per_frame"] = static_cast<double>(blits);
    state.counters["mesh_draws_per_frame"] =
        static_cast<double>(engine::RenderRecord::Of(engine::RenderOp::DrawMesh).size());
}
// MinTime becomes part of the reported name, as "/min_time:0.500". The lookup in main spells that
// suffix out, so both must change together.
BENCHMARK(BM_PipelineFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// ---- The floor: the frame's blits and clears as plain loops over the same pixels ----------------

// One pixel operation of the frame: a copy (nearest texel) from a source size, or a fill.
struct PixelOp {
    // For a fill the source sizes are 0 and unused.
    bool fill;
    int sourceWidth, sourceHeight, width, height;
};

// Sizes of the frame's targets, read back from the frame record of a live scene.
class TargetSizes {
public:
    // Turns a target identifier into pixels. A texture knows its own size, a temporary has the
    // size last noted for its id, and the camera target depends on the camera that issued the
    // command. An unknown temporary or no target gives 0 x 0.
    std::pair<int, int> Of(const engine::RenderTargetIdentifier& target, int cameraId) const {
        switch (target.kind) {
            case engine::RenderTargetIdentifier::Kind::Texture: return {target.texture->width(), target.texture->height()};
            case engine::RenderTargetIdentifier::Kind::Temporary: {
                const auto found = temporaries_.find(target.nameId);
                return found == temporaries_.end() ? std::pair{0, 0} : found->second;
            }
            case engine::RenderTargetIdentifier::Kind::CameraTarget: return CameraTargetOf(cameraId);
            case engine::RenderTargetIdentifier::Kind::None: break;
        }
        return {0, 0};
    }
    void Note(const engine::RenderCommand& command) {
        // A temporary's id can be requested again with another size, and the newer size replaces
        // the older. Commands must therefore be noted in record order, each before the blits that
        // use it are resolved.
        if (command.op == engine::RenderOp::GetTemporaryRT)
            temporaries_[command.nameId] = {command.descriptor.width, command.descriptor.height};
    }

private:
    // A camera that renders into a texture has that texture's size. One without a texture, or an
    // id no longer among the live cameras, falls back to the 256 x 144 screen.
    static std::pair<int, int> CameraTargetOf(int cameraId) {
        for (engine::Camera* camera : engine::Camera::allCameras()) {
            if (camera->GetInstanceID() != cameraId) continue;
            const engine::RenderTexture* target = engine::CameraRenderData::Of(*camera).targetTexture.get();
            if (target != nullptr) return {target->width(), target->height()};
        }
        return {kWidth, kHeight};
    }
    std::map<int, std::pair<int, int>> temporaries_;
};

// Plays the real scene to its steady state and translates its record into plain sizes. The scene
// must live until the loop ends, because targets are resolved through live textures and cameras;
// the returned list holds only numbers and outlives it.
std::vector<PixelOp> framePixelOps() {
    Scene scene;
    for (int i = 0; i < kWarmUpFrames; ++i) scene.world.Tick(kFrame);
    std::vector<PixelOp> ops;
    TargetSizes sizes;
    std::map<int, engine::RenderCommand> targets;  // the last render target of each camera
    for (const auto& entry : engine::RenderRecord::entries()) {
        const engine::RenderCommand& command = entry.command;
        sizes.Note(command);
        // Clears name no target of their own, so the latest one set by the same camera is kept for
        // them.
        if (command.op == engine::RenderOp::SetRenderTarget) targets[entry.cameraId] = command;
        if (command.op == engine::RenderOp::Blit) {
            const auto [sw, sh] = sizes.Of(command.source, entry.cameraId);
            const auto [w, h] = sizes.Of(command.destination, entry.cameraId);
            ops.push_back({false, sw, sh, w, h});
        }
        // A clear recorded before its camera has set a target has no known size and is left out.
        if (command.op == engine::RenderOp::ClearRenderTarget && targets.count(entry.cameraId) != 0) {
            const engine::RenderCommand& target = targets[entry.cameraId];
            const auto [w, h] = sizes.Of(target.destination, entry.cameraId);
            // Colour and depth count as separate fills: clearing both on a 128 x 128 target adds
            // two operations of 16,384 pixels each.
            if (command.clearColor) ops.push_back({true, 0, 0, w, h});
            if (command.clearDepth) ops.push_back({true, 0, 0, w, h});
        }
    }
    return ops;
}

// Replays the operations gathered from the scene, which is already destroyed by the time the loop
// starts. Buffers are allocated up front, one pair per operation, so the loop itself has nothing
// to allocate.
void BM_PlainBlitLoop(benchmark::State& state) {
    const std::vector<PixelOp> ops = framePixelOps();
    std::vector<std::vector<float>> sources, destinations;
    for (const PixelOp& op : ops) {
        // Four floats per pixel: a 256 x 144 image takes 147,456 floats. A fill gets an empty
        // source.
        sources.emplace_back(static_cast<size_t>(op.sourceWidth) * op.sourceHeight * 4, 0.5f);
        destinations.emplace_back(static_cast<size_t>(op.width) * op.height * 4, 0.0f);
    }
    finish(state, countedallocations::During([&] {
        for (auto _ : state) {
            for (size_t i = 0; i < ops.size(); ++i) {
                const PixelOp& op = ops[i];
                float* dst = destinations[i].data();
                if (op.fill) {
                    for (size_t p = 0; p < destinations[i].size(); ++p) dst[p] = 1.0f;
                } else {
                    const float* src = sources[i].data();
                    for (int y = 0; y < op.height; ++y) {
                        // Integer scaling picks the nearest texel at or below: from 144 rows to
                        // 72, row 10 reads row 20; from 72 to 144, rows 10 and 11 both read row 5.
                        // The result stays below sourceHeight because y is below op.height.
                        const int sy = y * op.sourceHeight / op.height;
                        for (int x = 0; x < op.width; ++x) {
                            const int sx = x * op.sourceWidth / op.width;
                            for (int c = 0; c < 4; ++c) dst[(y * op.width + x) * 4 + c] = src[(sy * op.sourceWidth + sx) * 4 + c];
                        }
                    }
                }
                // Keeps the compiler from dropping the writes, as nothing reads the destinations
                // afterwards.
                benchmark::DoNotOptimize(dst);
            }
        }
    }));
    state.counters["pixel_ops_per_frame"] = static_cast<double>(ops.size());
}
BENCHMARK(BM_PlainBlitLoop)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

// Written out instead of BENCHMARK_MAIN because the results must pass through a RunTimes reporter,
// which the closing table reads.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RunTimes recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    // The full reported names are needed here. If a command-line filter leaves one benchmark out,
    // Of returns NaN and the ratio prints as NaN too.
    const double path = recorder.Of("BM_PipelineFrame/min_time:0.500");
    const double floor = recorder.Of("BM_PlainBlitLoop/min_time:0.500");
    // No conversion is needed for the heading: the adjusted real time comes in each benchmark's
    // own unit, and both are registered in microseconds.
    std::printf("\n%-40s %12s %12s %7s\n", "us per frame", "pipeline", "plain blits", "ratio");
    std::printf("%-40s %12.1f %12.1f %7.2f\n", "256x144, edge, blur, reflection, 500 shadows", path, floor,
                path / floor);
    benchmark::Shutdown();
    return 0;
}
