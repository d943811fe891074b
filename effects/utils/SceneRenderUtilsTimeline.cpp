/*
 * Backs two groups of script helpers. One adds an object's skinned renderers to the global
 * projector manager's shared list and takes them out again. The other reads a timeline player's
 * outputs by stream name and binds scene objects to them. The timeline helpers go through
 * directorOf, which logs a failure under the caller's name, and then give back an empty result or
 * do nothing.
 */
#include <algorithm>

#include "effects/utils/SceneRenderUtils.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/projector/GlobalProjectorManager.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/services/Debug.h"

namespace {

std::vector<engine::SkinnedMeshRenderer*> castersOf(engine::GameObject* object) {
    if (!engine::IsAlive(object)) return {};
    return object->GetComponentsInChildren<engine::SkinnedMeshRenderer>(false);
}

// A null or destroyed object and an object without the component end the same way: one logged
// error and a null result, which callers must check.
engine::PlayableDirector* directorOf(engine::GameObject* object, const char* caller) {
    engine::PlayableDirector* director = engine::IsAlive(object) ? object->GetComponent<engine::PlayableDirector>() : nullptr;
    if (director == nullptr) engine::Debug::LogError(std::string("VQRUtils.") + caller + ": the object has no timeline player");
    return director;
}

const std::vector<engine::PlayableBinding>& outputsOf(const engine::PlayableDirector& director) {
    // Static so that a reference can be returned when no asset is set; callers can then loop
    // without a null check.
    static const std::vector<engine::PlayableBinding> none;
    return director.playableAsset ? director.playableAsset->outputs : none;
}

}  // namespace

void SceneRenderUtils::AddGlobalProjectorItem(engine::GameObject* object) {
    auto& list = engine::GlobalProjectorManager::Get()->skinnedRenderers;
    // Nothing checks for duplicates, so adding the same object twice lists its renderers twice.
    for (engine::SkinnedMeshRenderer* renderer : castersOf(object)) list.emplace_back(renderer);
}

void SceneRenderUtils::RemoveGlobalProjectorItem(engine::GameObject* object) {
    auto& list = engine::GlobalProjectorManager::Get()->skinnedRenderers;
    for (engine::SkinnedMeshRenderer* renderer : castersOf(object)) {
        const auto found = std::find(list.begin(), list.end(), engine::Ref<engine::SkinnedMeshRenderer>(renderer));
        // Erases one entry per renderer, so an object added twice has to be removed twice.
        if (found != list.end()) list.erase(found);
    }
}

void SceneRenderUtils::ClearGlobalProjectorItem() { engine::GlobalProjectorManager::Get()->skinnedRenderers.clear(); }

void SceneRenderUtils::SetPlayableDirectorObjByName(engine::GameObject* object, const std::string& name,
                                                    engine::GameObject* target) {
    engine::PlayableDirector* director = directorOf(object, "SetPlayableDirectorObjByName");
    if (director == nullptr) return;
    for (const engine::PlayableBinding& output : outputsOf(*director)) {
        // No break here: when several outputs share the name, each is bound. A null target removes
        // the binding, and an output without a source object is ignored by SetGenericBinding.
        if (output.streamName == name) director->SetGenericBinding(output.sourceObject.get(), target);
    }
}

std::shared_ptr<engine::PlayableAsset> SceneRenderUtils::GetPlayableDirectorAsset(engine::GameObject* object) {
    engine::PlayableDirector* director = directorOf(object, "GetPlayableDirectorAsset");
    return director ? director->playableAsset : nullptr;
}

engine::PlayableBinding SceneRenderUtils::GetPlayableDirectorObjBinding(engine::GameObject* object, const std::string& name) {
    engine::PlayableDirector* director = directorOf(object, "GetPlayableDirectorObjBinding");
    if (director == nullptr) return {};
    for (const engine::PlayableBinding& output : outputsOf(*director)) {
        // The first output with the name wins; no match gives a default binding.
        if (output.streamName == name) return output;
    }
    return {};
}

std::vector<std::string> SceneRenderUtils::GetPlayableDirectorObjNamesList(engine::GameObject* object) {
    std::vector<std::string> names;
    if (engine::PlayableDirector* director = directorOf(object, "GetPlayableDirectorObjNamesList")) {
        for (const engine::PlayableBinding& output : outputsOf(*director)) names.push_back(output.streamName);
    }
    return names;
}

std::vector<engine::PlayableBinding> SceneRenderUtils::GetPlayableDirectorObjBindingList(engine::GameObject* object) {
    engine::PlayableDirector* director = directorOf(object, "GetPlayableDirectorObjBindingList");
    return director ? outputsOf(*director) : std::vector<engine::PlayableBinding>{};
}
