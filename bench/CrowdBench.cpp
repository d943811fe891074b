// Baked soldier crowds. BM_CrowdFrame: 500 soldiers playing a looping clip of 61 baked samples,
// through the world's frame at 30 frames a second as the client runs it, beside a plain loop
// over the same timers that picks the same sample; ns per soldier and allocations per frame.
// BM_BakeModel: baking one model's three clips (0.5, 1 and 0.7 seconds: 267 samples) from a
// skinned mesh of n vertices, beside a plain loop doing the same blend into ready arrays; ms and
// the bytes the baked meshes hold.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/crowds/SheetAnimInfo.h"
#include "battle/crowds/SheetAnimMesh.h"
#include "bench/CountedAllocations.h"
#include "bench/FloorRatio.h"
#include "engine/math/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::Vector3;

constexpr int kSoldiers = 500;
constexpr int kSamples = 61;
constexpr float kFrame = 1.0f / 30;
constexpr std::uint16_t kModel = 13;

std::shared_ptr<const AnimInfo> BakedClip() {
    auto meshes = std::make_shared<SheetMeshList>();
    // The meshes are empty: playback here is about which mesh is picked, not what it holds.
    for (int i = 0; i < kSamples; ++i) meshes->push_back(std::make_shared<Mesh>());
    auto info = std::make_shared<AnimInfo>();
    info->animMesh = meshes;
    info->keyframeCount = kSamples;
    // 61 samples enclose 60 intervals, hence the minus one.
    info->animLength = (kSamples - 1) * SheetAnimInfo::SAMPLE_RATE;
    return info;
}

class Crowd {
public:
    Crowd() {
        // The clip goes into the shared instance before any soldier is created, so it is in place
        // when PlayAnim() is called below.
        SheetAnimInfo::Instance().animList[SheetAnimInfo::KeyOf(ESheetMeshAnim::MOVING, kModel)] = BakedClip();
        SheetAnimInfo::Instance().meshList[kModel] = 1;
        for (int i = 0; i < kSoldiers; ++i) {
            GameObject* object = GameObject::Create("soldier");
            auto* soldier = object->AddComponent<SheetAnimMesh>();
            soldier->meshShower = object->AddComponent<engine::MeshFilter>();
            soldier->modelID = kModel;
            soldier->isPlaying = false;
            soldier->PlayAnim(ESheetMeshAnim::MOVING, ESAWrapMode::LOOP, true, false);
        }
        // One simulated second of warm-up, so that first-time work stays out of the measured
        // frames.
        for (int i = 0; i < 30; ++i) world_.Tick(kFrame);
    }
    // The shared instance outlives this crowd, so its meshes are released here. The body runs
    // before world_ is destroyed.
    ~Crowd() { SheetAnimInfo::Instance().DestroyAllMeshes(); }
    void Frame() { world_.Tick(kFrame); }

private:
    engine::World world_;
};

// The same timers as plain numbers, stepping and wrapping as a looping soldier does.
struct PlainTimers {
    // Keeps a reference to the mesh list, so the clip has to outlive this object. Steps count from
    // 1 and are spread over 1 to 29, so the entries do not all show the same sample.
    explicit PlainTimers(const SheetMeshList& meshes) : meshes(meshes) {
        for (int i = 0; i < kSoldiers; ++i) steps.push_back(1 + i % 29);
    }
    void Frame(float dt) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            timers[i] += dt;
            // Less than one sample interval has built up, so the mesh shown stays as it is.
            if (timers[i] < 0.025f) continue;
            // k counts the whole intervals beyond the first. A timer of 0.06 gives 0.035 * 40 =
            // 1.4, so k is 1: the step advances by 2 and 0.01 stays in the timer for the next
            // frame, which keeps the playing speed right at any frame rate.
            const int k = static_cast<int>((timers[i] - 0.025f) * 40);
            steps[i] += k + 1;
            // Step 62 becomes 1. A single subtraction is enough while a frame advances by no more
            // than 61 steps; at 30 frames a second it is one or two.
            if (steps[i] > kSamples) steps[i] -= kSamples;
            timers[i] -= static_cast<float>(k + 1) * 0.025f;
            shown[i] = meshes[static_cast<std::size_t>(steps[i] - 1)].get();
        }
    }
    const SheetMeshList& meshes;
    std::vector<int> steps;
    std::vector<float> timers = std::vector<float>(kSoldiers, 0);
    std::vector<const Mesh*> shown = std::vector<const Mesh*>(kSoldiers, nullptr);
};

void BM_CrowdFrame(benchmark::State& state) {
    Crowd crowd;
    const auto clip = BakedClip();
    PlainTimers plain(*clip->animMesh);
    FloorRatio ratio;
    long allocated = 0, frames = 0;
    for (auto _ : state) {
        // Both sides run in every iteration, so they are measured under the same conditions.
        // During() starts its count from zero on each call, so the results are added up here, and
        // the plain loop's allocations are left out.
        ratio.Ours(FloorRatio::Seconds([&] { allocated += countedallocations::During([&] { crowd.Frame(); }); }));
        ratio.Floor(FloorRatio::Seconds([&] { plain.Frame(kFrame); }));
        ++frames;
    }
    // Keeps the compiler from dropping the plain loop, whose results are not used otherwise.
    benchmark::DoNotOptimize(plain.shown.data());
    // The scale turns seconds per frame into nanoseconds per soldier: a frame of 1 ms is 2000 ns
    // each.
    ratio.Report(state, "ns_per_soldier", 1e9 / kSoldiers);
    state.counters["allocations_per_frame"] = frames > 0 ? static_cast<double>(allocated) / frames : 0;
}
BENCHMARK(BM_CrowdFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// A model in code: a root with hips and a forearm, a skinned mesh of n vertices on a body,
// every other vertex on the forearm, and clips that lift and turn it.
struct Model {
    explicit Model(int vertices) {
        root = GameObject::Create("soldier");
        auto* hips = GameObject::Create("hips", root->transform());
        auto* arm = GameObject::Create("arm", hips->transform());
        arm->transform()->setLocalPosition({1, 0, 0});
        auto* body = GameObject::Create("body", root->transform());
        renderer = body->AddComponent<engine::SkinnedMeshRenderer>();
        auto mesh = std::make_shared<Mesh>("body");
        std::vector<int> triangles;
        for (int v = 0; v < vertices; ++v) {
            mesh->vertices.push_back({static_cast<float>(v % 7) * 0.1f, static_cast<float>(v) * 0.001f, 0});
            engine::BoneWeight weight;
            // Indices into the renderer's bones: 0 is the hips and 1 the arm. Even vertices follow
            // the hips alone, odd ones take 0.3 from the hips and 0.7 from the arm, so the weights
            // add up to 1.
            weight.boneIndex = {0, 1, 0, 0};
            weight.weight = {v % 2 == 0 ? 1.0f : 0.3f, v % 2 == 0 ? 0.0f : 0.7f, 0, 0};
            mesh->boneWeights.push_back(weight);
        }
        // Only whole triangles are made: 100 vertices give 33, and the last vertex belongs to
        // none.
        for (int v = 0; v + 2 < vertices; v += 3) triangles.insert(triangles.end(), {v, v + 1, v + 2});
        mesh->SetTriangles(triangles, 0);
        // Taken while the model is still in its rest pose, and in the same order as
        // renderer->bones, because the bone indices select from both lists.
        mesh->bindposes = {hips->transform()->worldToLocalMatrix(), arm->transform()->worldToLocalMatrix()};
        renderer->sharedMesh = mesh;
        renderer->bones = {hips->transform(), arm->transform()};
        // All three clips make the same movement over different lengths: the arm rises by 2 while
        // the hips turn 40 degrees about z. PlainBake repeats these numbers, so change them
        // together.
        for (const auto& [name, length] : {std::pair{"moving", 0.5f}, {"idle", 1.0f}, {"die", 0.7f}}) {
            auto clip = std::make_shared<engine::AnimationClip>(name, length);
            engine::TransformCurve lift{"hips/arm", engine::TransformCurve::Property::LocalPosition, {}};
            lift.keys = {{0, {1, 0, 0}, {}}, {length, {1, 2, 0}, {}}};
            engine::TransformCurve turn{"hips", engine::TransformCurve::Property::LocalRotation, {}};
            turn.keys = {{0, {}, engine::Quaternion::identity()}, {length, {0, 0, 40}, engine::Quaternion::Euler(0, 0, 40)}};
            clip->curves = {lift, turn};
            clips.push_back(clip);
        }
    }
    GameObject* root;
    engine::SkinnedMeshRenderer* renderer;
    std::vector<std::shared_ptr<engine::AnimationClip>> clips;
};

// The blend alone: each sample's two skin matrices applied to every vertex into ready arrays.
void PlainBake(const Mesh& source, int samples, std::vector<Vector3>& out) {
    // Sweeps the movement once over the combined number of samples, so it matches the bake in the
    // amount of blending and not pose by pose. Each sample overwrites the last, and `out` must
    // already hold one entry per vertex.
    for (int s = 0; s < samples; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(samples);
        const engine::Matrix4x4 hips = engine::Matrix4x4::Rotate(engine::Quaternion::Euler(0, 0, 40 * t));
        // Read from right to left: the bind pose takes a vertex into the arm's space, then the
        // lifted arm and the turned hips carry it out. The hips need no bind matrix because they
        // rest without any offset.
        const engine::Matrix4x4 arm = hips * engine::Matrix4x4::Translate({1, 2 * t, 0}) * source.bindposes[1];
        for (std::size_t v = 0; v < source.vertices.size(); ++v) {
            const engine::BoneWeight& w = source.boneWeights[v];
            // Two weights are enough, as Model fills only the first two.
            out[v] = hips.MultiplyPoint3x4(source.vertices[v]) * w.weight[0] + arm.MultiplyPoint3x4(source.vertices[v]) * w.weight[1];
        }
    }
}

void BM_BakeModel(benchmark::State& state) {
    const int vertices = static_cast<int>(state.range(0));
    engine::World world;
    Model model(vertices);
    FloorRatio ratio;
    std::size_t bytes = 0;
    int samples = 0;
    std::vector<Vector3> plainOut(static_cast<std::size_t>(vertices));
    for (auto _ : state) {
        SheetAnimInfo& cache = SheetAnimInfo::Instance();
        ratio.Ours(FloorRatio::Seconds([&] {
            SheetMeshList list;
            // Reset in each iteration, so the counters describe one bake of the three clips and
            // not the sum over all iterations.
            bytes = 0;
            samples = 0;
            for (std::size_t c = 0; c < model.clips.size(); ++c) {
                cache.SampleStaticMeshToList(*model.root, model.renderer, *model.clips[c], list, static_cast<std::uint32_t>(c));
                for (const auto& mesh : list) bytes += mesh->byteSize();
                samples += static_cast<int>(list.size());
            }
        }));
        // Has to come after the bake, which sets the number of samples that this loop repeats.
        ratio.Floor(FloorRatio::Seconds([&] { PlainBake(*model.renderer->sharedMesh, samples, plainOut); }));
        // Done outside both timed parts, so that every iteration starts with an empty animList.
        cache.animList.clear();
    }
    benchmark::DoNotOptimize(plainOut.data());
    ratio.Report(state, "ms", 1e3);
    state.counters["samples"] = samples;
    state.counters["baked_bytes"] = static_cast<double>(bytes);
    // Makes the three model sizes comparable: with 1000 vertices and 267 samples, the total is
    // divided by 267000.
    state.counters["bytes_per_vertex_sample"] = static_cast<double>(bytes) / (static_cast<double>(vertices) * samples);
}
BENCHMARK(BM_BakeModel)->ArgName("vertices")->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
