#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/crowds/SheetMeshEnums.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "resources/loaders/AbstractLoader.h"

using SheetMeshList = std::vector<std::shared_ptr<engine::Mesh>>;

// One baked clip: a static mesh per sample. Soldiers hold the list itself, so emptying the
// cache leaves the meshes of live soldiers alone.
struct AnimInfo {
    std::shared_ptr<const SheetMeshList> animMesh;
    int keyframeCount = 0;
    float animLength = 0;
};

// The process-wide cache of baked soldier clips, the team materials and the blob-shadow
// material. A soldier model's template is loaded, each of its clips sampled and baked into
// static meshes, and the instance destroyed; every soldier of that model then shares the meshes.
// Main thread only.
class SheetAnimInfo {
public:
    static constexpr float SAMPLE_RATE = 0.025f;
    static constexpr int SAMPLE_FRAME = 40;
    static constexpr int kTeamRows = 4;
    static constexpr int kKindColumns = 4;

    using LoaderPtr = std::shared_ptr<AbstractLoader>;

    // Made on first use; the shared form is how scripts hold it.
    static SheetAnimInfo& Instance() { return *Shared(); }
    static const std::shared_ptr<SheetAnimInfo>& Shared();

    // kind + 10 x (tier - 1).
    static std::uint16_t ModelID(int kind, int tier) { return static_cast<std::uint16_t>(kind + 10 * (tier - 1)); }
    // Samples of a clip of `length` seconds, counted in single precision as the baking always has.
    static int SampleCount(float length);

    void CreateMesh(std::uint16_t soldierID);
    bool ContainMesh(std::uint16_t modelID) const { return meshList.count(modelID) != 0; }
    // Null when the model or the clip is not baked.
    std::shared_ptr<const AnimInfo> GetAnimInfo(std::uint16_t heroID, ESheetMeshAnim animIdx) const;
    // The baked model's marker; 0 for a model that is not baked.
    std::uint16_t GetMeshInfo(std::uint16_t heroID) const;
    // Null outside the grid (team 0 to 3, soldier kind 1 to 4).
    static std::shared_ptr<engine::Material> GetMaterial(int kind, int model);
    static std::shared_ptr<engine::Material> GetBlobMaterial() { return Instance().blobMaterial; }
    // The loader behind a team row's materials and the blob material's; null when not loaded.
    const LoaderPtr& TeamMaterialLoader(int kind) const;
    const LoaderPtr& BlobMaterialLoader() const { return blobMaterialLoader; }
    // Bakes one clip of the posed instance into list (replacing what it held) and records it
    // under key; the vertex count of its first mesh, 0 when there is none.
    int SampleStaticMeshToList(engine::GameObject& skeletalGo, const engine::SkinnedMeshRenderer* smr,
                               const engine::AnimationClip& ac, SheetMeshList& list, std::uint32_t key);
    void DestroyAllMeshes();

    static std::uint32_t KeyOf(ESheetMeshAnim anim, std::uint16_t modelID) {
        return (static_cast<std::uint32_t>(anim) << 16) | modelID;
    }

    std::unordered_map<std::uint32_t, std::shared_ptr<const AnimInfo>> animList;
    std::unordered_map<std::uint16_t, std::uint16_t> meshList;
    std::string StringInstance;
    std::array<std::array<std::shared_ptr<engine::Material>, kKindColumns>, kTeamRows> sharedMaterials;
    std::shared_ptr<engine::Material> blobMaterial;
    std::array<LoaderPtr, kTeamRows> sharedMaterialLoaders;
    LoaderPtr blobMaterialLoader;

private:
    SheetAnimInfo();
    void LoadTeamMaterials();
    void BakeInstance(engine::GameObject& instance, std::uint16_t soldierID);
    // A synchronous load through the loader registry: the loader that holds the material, or
    // null (its reference given back) when it did not load.
    LoaderPtr LoadMaterial(const std::string& path);
    static void GiveBack(LoaderPtr& loader);
};
