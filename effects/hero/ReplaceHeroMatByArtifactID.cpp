/*
 * Turns an artifact id into material swaps on skinned renderers. changeMat finds the entry through
 * an index built on first use and requests one load per listed slot; each load's callback ends in
 * apply, which fills the slot and settles who releases the loader.
 */
#include "effects/hero/ReplaceHeroMatByArtifactID.h"

#include "engine/scene/GameObject.h"
#include "resources/ResManager.h"
#include "resources/binders/ReleaseOnDestroy.h"

namespace {

// The renderer takes the material into its slot and keeps the loader for its object's lifetime.
void apply(const engine::Ref<engine::SkinnedMeshRenderer>& target, int slot, const ResManager::Object& asset,
           const std::shared_ptr<AbstractLoader>& loader) {
    // Without a loader nothing is applied. If the renderer is gone when the callback runs, no
    // object is left to tie the loader to, so it is released here.
    if (!loader) return;
    engine::SkinnedMeshRenderer* renderer = target.get();
    if (renderer == nullptr) {
        loader->Release();
        return;
    }
    // The list is edited as a local copy, so the change takes effect only through setMaterials.
    auto list = renderer->materials();
    const auto material = std::dynamic_pointer_cast<engine::Material>(asset);
    if (material && slot >= 0 && slot < static_cast<int>(list.size())) {
        list[static_cast<std::size_t>(slot)] = material;
        renderer->setMaterials(std::move(list));
    }
    ReleaseOnDestroy::Register<CacheNoClear>(renderer->gameObject(), loader);
}

}  // namespace

void ReplaceHeroMatByArtifactID::resetDict() {
    // Starts from an empty map, so ids no longer in artifactMats drop out.
    artifactID2ListIndex.emplace();
    for (std::size_t i = 0; i < artifactMats.size(); ++i) (*artifactID2ListIndex)[artifactMats[i].artifactID] = i;
}

void ReplaceHeroMatByArtifactID::changeMat(int artifactID) {
    // The index is built only once here; after artifactMats is edited, resetDict must run again.
    if (!artifactID2ListIndex) resetDict();
    const auto found = artifactID2ListIndex->find(artifactID);
    if (found == artifactID2ListIndex->end() || found->second >= artifactMats.size()) return;
    const std::vector<MatInfo> infos = artifactMats[found->second].matInfo;
    for (const MatInfo& info : infos) {
        ResManager::LoadAsset(info.matPath, engine::AssetType::Material,
                              [target = info.smr, slot = info.matIndex](bool, const ResManager::Object& asset,
                                                                         const std::shared_ptr<AbstractLoader>& loader) {
                                  apply(target, slot, asset, loader);
                              });
    }
}

engine::Component* ReplaceHeroMatByArtifactID::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ReplaceHeroMatByArtifactID>();
    copy->setEnabled(enabled());
    copy->artifactMats = artifactMats;
    return copy;
}
