/*
 * Shows a crowd soldier's clips by swapping baked meshes on one MeshFilter. Init has to run first:
 * it takes the meshes and materials from the shared SheetAnimInfo cache and sets the modelID that
 * PlayAnim looks clips up by. From then on Update gathers scaled frame time in animTimer, Advance
 * turns it into whole samples, EndOfClip settles what follows the last one, and Show puts the
 * chosen mesh on the filter. SampleAnimation takes the same path for a single pose and leaves
 * playback stopped.
 */
#include "battle/crowds/SheetAnimMesh.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/projector/ShadowProjector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/scene/Time.h"
#include "engine/services/Check.h"
#include "resources/binders/ReleaseOnDestroy.h"

using engine::Material;
using engine::MeshFilter;
using engine::MeshRenderer;

namespace {

constexpr int kMaxKind = SheetAnimInfo::kKindColumns;
// The highest tier whose model id still fits the cache's 16-bit keys.
constexpr int kMaxTier = 255;

// Both bounds are inclusive, so team 3 (MAX) passes and team 4 throws.
void checkRange(const char* what, int value, int low, int high) {
    if (value < low || value > high)
        throw std::invalid_argument(std::string("SheetAnimMesh.Init: ") + what + " " + std::to_string(value) +
                                    " is outside " + std::to_string(low) + " to " + std::to_string(high));
}

}  // namespace

void SheetAnimMesh::Init(int kind, int tier, int texNo, std::shared_ptr<Material> mat) {
    // The checks have to stay ahead of the first assignment, or a throw would leave the soldier
    // half set up.
    checkRange("soldier kind", kind, 1, kMaxKind);
    checkRange("tier", tier, 1, kMaxTier);
    checkRange("team", texNo, 0, static_cast<int>(ESheetMeshTexKind::MAX));
    const auto team = static_cast<ESheetMeshTexKind>(texNo);
    // Stored before CreateActor, which reads it to choose the renderer's materials.
    uniqueMaterial = std::move(mat);
    modelID = CreateActor(kind, tier, team);
    CreatBlobProjector();
    stepIndex = 1;
    // A new soldier counts as stopped, so its first clip really starts: from a random sample,
    // shown at once (a fresh soldier otherwise reads as playing it already).
    isPlaying = false;
    // With MAX no clip starts, and isPlaying stays false, so Update does nothing.
    if (team != ESheetMeshTexKind::MAX) PlayAnim(curAnim, ESAWrapMode::LOOP, true, false);
}

std::uint16_t SheetAnimMesh::CreateActor(int kind, int tier, ESheetMeshTexKind texNo) {
    SheetAnimInfo& cache = SheetAnimInfo::Instance();
    const std::uint16_t id = SheetAnimInfo::ModelID(kind, tier);
    // Soldiers of the same kind and tier share one model id, so CreateMesh runs only when the
    // cache lacks it.
    if (!cache.ContainMesh(id)) cache.CreateMesh(id);
    meshShower = gameObject()->AddComponent<MeshFilter>();
    auto* renderer = gameObject()->AddComponent<MeshRenderer>();
    renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    renderer->reflectionProbeUsage = engine::ReflectionProbeUsage::Off;
    renderer->lightProbeUsage = engine::LightProbeUsage::Off;
    renderer->receiveShadows = false;
    const auto moving = cache.GetAnimInfo(id, ESheetMeshAnim::MOVING);
    if (moving && !moving->animMesh->empty()) {
        // PlayAnim swaps meshes but not materials, so the list sized here from the first moving
        // sample serves the other clips too.
        SetSubMeshMaterials(*renderer, *moving->animMesh->front(), static_cast<int>(texNo), kind);
        // Only a shared team material needs its loader held; a material passed to Init is kept by
        // uniqueMaterial.
        if (!uniqueMaterial) HoldWhileAlive(cache.TeamMaterialLoader(static_cast<int>(texNo)));
        keyframeCount = moving->keyframeCount;
        curAnimMesh = moving->animMesh;
        animLength = moving->animLength;
    }
    return id;
}

void SheetAnimMesh::SetSubMeshMaterials(MeshRenderer& meshRenderer, const engine::Mesh& animesh, int kind, int sKind) {
    std::vector<std::shared_ptr<Material>> materials(static_cast<std::size_t>(animesh.subMeshCount()));
    for (auto& material : materials) material = uniqueMaterial ? uniqueMaterial : SheetAnimInfo::GetMaterial(kind, sKind);
    meshRenderer.setSharedMaterials(std::move(materials));
}

void SheetAnimMesh::CreatBlobProjector() {
    auto* projector = gameObject()->AddComponent<engine::ShadowProjector>();
    SheetAnimInfo& cache = SheetAnimInfo::Instance();
    // Without a blob material the projector component stays, but with no material and no loader to
    // hold.
    if (!cache.blobMaterial) return;
    projector->material = cache.blobMaterial;
    projector->projectorRenderer.material = cache.blobMaterial;
    HoldWhileAlive(cache.BlobMaterialLoader());
}

void SheetAnimMesh::HoldWhileAlive(const SheetAnimInfo::LoaderPtr& loader) {
    if (!loader) return;
    loader->Retain();
    ReleaseOnDestroy::Register<CacheNoClear>(gameObject(), loader);
}

bool SheetAnimMesh::PlayAnim(ESheetMeshAnim eAnim, ESAWrapMode mode, bool bRandomStartPoint, bool bForceReset) {
    // The same clip in the same mode keeps running and gives false, the only false result. A
    // forced reset goes back to sample 1, even if a random start was asked for.
    if (eAnim == curAnim && isPlaying && mode == playMode) {
        if (!bForceReset) return false;
        animTimer = 0;
        stepIndex = 1;
        Show(1);
        return true;
    }
    const auto info = SheetAnimInfo::Instance().GetAnimInfo(modelID, eAnim);
    // A missing clip stops playback but leaves curAnim and the shown mesh alone; the result is
    // still true.
    if (!info) {
        isPlaying = false;
        return true;
    }
    keyframeCount = info->keyframeCount;
    curAnimMesh = info->animMesh;
    animLength = info->animLength;
    animTimer = 0;
    // A clip of three samples or fewer has no range to start in: it starts at its first.
    const int half = keyframeCount / 2;
    stepIndex = bRandomStartPoint && half > 1 ? engine::Random::Range(1, half) : 1;
    Show(1);
    curAnim = eAnim;
    playMode = mode;
    isPlaying = true;
    return true;
}

void SheetAnimMesh::Update() {
    if (!isPlaying || pause) return;
    // Speed scales the time rather than the step, so at speed 2 a sample lasts half of TIMESTEP.
    animTimer += engine::Time::deltaTime() * speed;
    if (animTimer < TIMESTEP) return;
    Advance(playMode);
}

bool SheetAnimMesh::Advance(ESAWrapMode mode) {
    // Counts the whole steps beyond the first, so a slow frame skips samples instead of falling
    // behind. With 0.06 on the timer, k is 1, stepIndex moves by 2 and 0.01 stays for the next
    // frame.
    const int k = static_cast<int>((animTimer - TIMESTEP) * static_cast<float>(INVERSE_TIMESTEP));
    stepIndex += k + 1;
    if (stepIndex > keyframeCount && !EndOfClip(mode)) return false;
    animTimer -= static_cast<float>(k + 1) * TIMESTEP;
    fixedAnimTimer = animTimer;
    Show(stepIndex);
    return true;
}

bool SheetAnimMesh::EndOfClip(ESAWrapMode mode) {
    switch (mode) {
        case ESAWrapMode::LOOP:
            stepIndex -= keyframeCount;
            // One subtraction covers a normal wrap; the remainder handles a longer jump. In a clip
            // of 20 samples, step 45 becomes 25 and then 5. A remainder of 0 is raised to 1, as
            // samples count from 1.
            if (stepIndex > keyframeCount) stepIndex = std::max(1, stepIndex % keyframeCount);
            return true;
        case ESAWrapMode::ONCE: {
            Show(keyframeCount);
            // Playback is stopped before the callback runs, so a clip the callback starts is not
            // stopped again. The false result keeps Advance from drawing over that clip.
            isPlaying = false;
            const ESheetMeshAnim finished = curAnim;
            if (animNotify) animNotify(finished);
            return false;
        }
        case ESAWrapMode::DEFAULT: {
            // Saved first, because PlayAnim replaces curAnim with IDLE and the callback must hear
            // which clip ended.
            const ESheetMeshAnim finished = curAnim;
            PlayAnim(ESheetMeshAnim::IDLE, ESAWrapMode::LOOP, true, false);
            // Without an idle clip the soldier stays on the clip's last sample.
            if (!isPlaying) Show(keyframeCount);
            if (animNotify) animNotify(finished);
            return false;
        }
    }
    return false;
}

void SheetAnimMesh::SampleAnimation(ESheetMeshAnim eAnim, float sampleTime) {
    PlayAnim(eAnim, ESAWrapMode::LOOP, false, false);
    // Stops Update from moving the pose on, and makes the next SampleAnimation call start again
    // from sample 1 instead of adding to this time.
    isPlaying = false;
    if (keyframeCount <= 0) return;
    animTimer += sampleTime;
    Advance(ESAWrapMode::LOOP);
}

void SheetAnimMesh::Show(int sample) {
    MeshFilter* filter = meshShower.get();
    if (filter == nullptr || !curAnimMesh) return;
    if (!VQR_CHECK(sample >= 1 && sample <= static_cast<int>(curAnimMesh->size()))) return;
    // Samples count from 1 and the list from 0, so sample 1 is element 0.
    filter->sharedMesh = (*curAnimMesh)[static_cast<std::size_t>(sample - 1)];
}

void SheetAnimMesh::OnDestroy() {
    curAnimMesh.reset();
    if (MeshFilter* filter = meshShower.get()) filter->sharedMesh.reset();
    animNotify = nullptr;
}

engine::Component* SheetAnimMesh::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<SheetAnimMesh>();
    copy->setEnabled(enabled());
    copy->speed = speed;
    copy->keyframeCount = keyframeCount;
    copy->stepIndex = stepIndex;
    copy->animLength = animLength;
    copy->animTimer = animTimer;
    copy->fixedAnimTimer = fixedAnimTimer;
    // Still refers to this soldier's filter; RemapReferences is what redirects it.
    copy->meshShower = meshShower;
    copy->curAnim = curAnim;
    copy->modelID = modelID;
    copy->uniqueMaterial = uniqueMaterial;
    copy->playMode = playMode;
    copy->isPlaying = isPlaying;
    copy->pause = pause;
    return copy;
}

void SheetAnimMesh::RemapReferences(const engine::ObjectRemap& remap) { remap.Apply(meshShower); }
