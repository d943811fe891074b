/*
 * Turns a soldier model's animation clips into lists of static meshes and keeps them for lookup.
 * CreateMesh loads the model's instance, BakeInstance walks the clips and SampleStaticMeshToList
 * poses and bakes each sample, filing the result under clip and model. The first bake also loads
 * the team and blob materials, whose loaders are kept beside them so that DestroyAllMeshes can
 * give them back. After that call the cache is empty and the next CreateMesh builds everything
 * again.
 */
#include "battle/crowds/SheetAnimInfo.h"

#include <fmt/format.h>

#include "engine/animation/Animation.h"
#include "engine/bundle/AssetType.h"
#include "engine/bundle/Resources.h"
#include "resources/binders/ReleaseOnDestroy.h"
#include "resources/binders/ResCache.h"
#include "resources/loaders/AssetLoader.h"

using engine::GameObject;
using engine::Material;

namespace {

constexpr const char* kBlobMaterialPath = "Materials/Common/BlobShadowAtlas";
// The grid has kTeamRows, 4, rows; loading fills rows 0 to 2, so GetMaterial returns null for team
// 3.
constexpr int kBakedTeams = 3;
constexpr std::size_t kPathCapacity = 256;

}  // namespace

SheetAnimInfo::SheetAnimInfo() {
    animList.reserve(64);
    meshList.reserve(24);
    StringInstance.reserve(kPathCapacity);
}

const std::shared_ptr<SheetAnimInfo>& SheetAnimInfo::Shared() {
    // The constructor is private, which rules out make_shared.
    static const std::shared_ptr<SheetAnimInfo> INSTANCE(new SheetAnimInfo);
    return INSTANCE;
}

// Both casts drop the fraction. A clip of 1 second gives 31 frames, then 30 * 0.1 * 40 + 1 = 121
// samples; a clip of length 0 still gives one.
int SheetAnimInfo::SampleCount(float length) {
    const float frames = static_cast<float>(static_cast<int>(length * 30.0f + 1.0f));
    return static_cast<int>((frames - 1.0f) * 0.1f * static_cast<float>(SAMPLE_FRAME) + 1.0f);
}

std::shared_ptr<const AnimInfo> SheetAnimInfo::GetAnimInfo(std::uint16_t heroID, ESheetMeshAnim animIdx) const {
    const auto found = animList.find(KeyOf(animIdx, heroID));
    return found == animList.end() ? nullptr : found->second;
}

std::uint16_t SheetAnimInfo::GetMeshInfo(std::uint16_t heroID) const {
    const auto found = meshList.find(heroID);
    return found == meshList.end() ? 0 : found->second;
}

std::shared_ptr<Material> SheetAnimInfo::GetMaterial(int kind, int model) {
    // Teams count from 0 but soldier kinds from 1: team 2, kind 1 is row 2, column 0.
    if (kind < 0 || kind >= kTeamRows || model < 1 || model > kKindColumns) return nullptr;
    return Instance().sharedMaterials[static_cast<std::size_t>(kind)][static_cast<std::size_t>(model - 1)];
}

const SheetAnimInfo::LoaderPtr& SheetAnimInfo::TeamMaterialLoader(int kind) const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const LoaderPtr none;
    return kind >= 0 && kind < kTeamRows ? sharedMaterialLoaders[static_cast<std::size_t>(kind)] : none;
}

void SheetAnimInfo::CreateMesh(std::uint16_t soldierID) {
    // The mark is set only after a bake, so a model whose load failed is tried again on the next
    // call.
    if (ContainMesh(soldierID)) return;
    StringInstance.clear();
    // Id 7 gives "Soldiers/soldier_007/soldier_007"; the one argument fills both places.
    fmt::format_to(std::back_inserter(StringInstance), "Soldiers/soldier_{0:03}/soldier_{0:03}", soldierID);
    // The load is synchronous: the instance arrives before the call returns.
    ResCache::LoadInstanceGameObject(StringInstance, [this, soldierID](bool ok, const ResCache::Object& result, const auto&) {
        auto* instance = dynamic_cast<GameObject*>(result.get());
        if (ok && instance != nullptr) BakeInstance(*instance, soldierID);
    });
}

void SheetAnimInfo::BakeInstance(GameObject& instance, std::uint16_t soldierID) {
    const auto* smr = instance.GetComponentInChildren<engine::SkinnedMeshRenderer>();
    const auto* animation = instance.GetComponent<engine::Animation>();
    // The first slot stands for the whole set: while it is empty, the next model baked tries the
    // load again.
    if (!sharedMaterials[0][0]) LoadTeamMaterials();
    SheetMeshList list;
    for (int c = 0; c < static_cast<int>(ESheetMeshAnim::ALL); ++c) {
        const auto anim = static_cast<ESheetMeshAnim>(c);
        const auto clip = animation ? animation->GetClip(ClipNameOf(anim)) : nullptr;
        // A clip the model lacks gets no entry, so GetAnimInfo returns null for it even though
        // ContainMesh is true.
        if (clip) SampleStaticMeshToList(instance, smr, *clip, list, KeyOf(anim, soldierID));
    }
    meshList[soldierID] = 1;
    // Has to wait until the loop is done, since every clip is sampled on this one instance.
    engine::Object::Destroy(&instance);
}

SheetAnimInfo::LoaderPtr SheetAnimInfo::LoadMaterial(const std::string& path) {
    const auto loader = AssetLoader::Loader(path, &engine::AssetType::Material, LoaderMode::Sync);
    if (!loader) return nullptr;
    loader->Start();
    // The result is looked up again by path and type, and counts only if it really is a Material;
    // otherwise the reference taken above is released.
    const auto cached = AbstractLoader::GetCacheLoader<AssetLoader>(path, &engine::AssetType::Material);
    if (cached && cached->IsTrulySuccess() && std::dynamic_pointer_cast<Material>(cached->ResultObject())) return cached;
    loader->Release();
    return nullptr;
}

void SheetAnimInfo::LoadTeamMaterials() {
    for (int j = 0; j < kBakedTeams; ++j) {
        StringInstance.clear();
        fmt::format_to(std::back_inserter(StringInstance), "Soldiers/soldier_mat/soldier_mat_{0}", j);
        LoaderPtr loader = LoadMaterial(StringInstance);
        // A team that does not load leaves its row null and the others carry on.
        if (!loader) continue;
        const auto material = std::dynamic_pointer_cast<Material>(loader->ResultObject());
        auto& row = sharedMaterials[static_cast<std::size_t>(j)];
        for (int i = 0; i < kKindColumns; ++i) {
            // Each column gets a material of its own, named by team and column: GetMaterial(2, 1)
            // returns the one called "20".
            auto copy = material->Copy();
            copy->setName(fmt::format("{0}{1}", j, i));
            row[static_cast<std::size_t>(i)] = std::move(copy);
        }
        // Must come before the move, which leaves loader empty.
        ReleaseOnDestroy::Cache(loader);
        sharedMaterialLoaders[static_cast<std::size_t>(j)] = std::move(loader);
    }
    if (LoaderPtr loader = LoadMaterial(kBlobMaterialPath)) {
        blobMaterial = std::dynamic_pointer_cast<Material>(loader->ResultObject());
        ReleaseOnDestroy::Cache(loader);
        blobMaterialLoader = std::move(loader);
    }
}

int SheetAnimInfo::SampleStaticMeshToList(GameObject& skeletalGo, const engine::SkinnedMeshRenderer* smr,
                                          const engine::AnimationClip& ac, SheetMeshList& list, std::uint32_t key) {
    list.clear();
    // A template without a skinned mesh has nothing to bake: the clip stays missing.
    if (smr == nullptr) return 0;
    const float length = ac.length();
    const int n = SampleCount(length);
    list.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The last sample lies one step before the clip's end.
        ac.SampleAnimation(skeletalGo, static_cast<float>(i) * length / static_cast<float>(n));
        // Each sample needs a new mesh, baked after the pose is set, because the list keeps them
        // all.
        auto mesh = std::make_shared<engine::Mesh>(fmt::format("{0}_{1}", ac.name(), i));
        smr->BakeMesh(*mesh);
        list.push_back(std::move(mesh));
    }
    auto info = std::make_shared<AnimInfo>();
    info->keyframeCount = static_cast<int>(list.size());
    // Counts the steps between samples, not the clip's own seconds: 121 samples give 120 * 0.025 =
    // 3.
    info->animLength = static_cast<float>(info->keyframeCount - 1) * SAMPLE_RATE;
    // Copies the list of pointers, so the caller can reuse its list for the next clip, which
    // clears it, without emptying this one.
    info->animMesh = std::make_shared<const SheetMeshList>(list);
    // Baking the same key again replaces the entry; whoever holds the old AnimInfo keeps its
    // meshes.
    animList[key] = std::move(info);
    return list.empty() ? 0 : list.front()->vertexCount();
}

// A loader the registry disposed meanwhile (a restart disposes them all) holds no reference of
// ours any more.
void SheetAnimInfo::GiveBack(LoaderPtr& loader) {
    if (loader && !loader->IsDisposed()) ReleaseOnDestroy::UnCache(loader);
    loader.reset();
}

void SheetAnimInfo::DestroyAllMeshes() {
    animList.clear();
    meshList.clear();
    for (auto& row : sharedMaterials) row.fill(nullptr);
    for (LoaderPtr& loader : sharedMaterialLoaders) GiveBack(loader);
    GiveBack(blobMaterialLoader);
    blobMaterial.reset();
    // Comes last, once the cache has let go of its meshes, materials and loaders, so that its own
    // references do not keep them in use.
    engine::Resources::UnloadUnusedAssets();
}
