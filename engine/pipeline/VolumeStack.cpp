/*
 * Blends the post-processing values of volumes into one block per registered kind. Registration
 * edits a list that all stacks share and raises its revision; a stack compares that number at its
 * next Update and rebuilds its slots when it differs. Update then resets the blended values,
 * gathers the volumes that apply, sorts them by ascending priority and blends them in that order,
 * so the highest priority has the last word.
 */
#include "engine/pipeline/VolumeStack.h"

#include "engine/math/Mathf.h"
#include "engine/pipeline/InsertionSort.h"
#include "engine/pipeline/Volume.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct Kind {
    std::type_index type;
    std::function<std::unique_ptr<VolumeComponent>()> make;
};

struct Kinds {
    std::vector<Kind> list;
    int revision = 0;
};

Kinds& kinds() {
    static Kinds registered;
    return registered;
}

bool applies(const Volume& volume, int layerMask) {
    // The layer number picks one bit of the mask: layer 3 is tested with the value 8.
    return volume.isActiveAndEnabled() && volume.isGlobal && volume.profile && volume.weight > 0 &&
           (layerMask & (1 << volume.gameObject()->layer())) != 0;
}

}  // namespace

void VolumeStack::Register(std::type_index type, Factory factory) {
    Kinds& k = kinds();
    for (Kind& kind : k.list) {
        if (kind.type == type) return;
    }
    k.list.push_back({type, std::move(factory)});
    ++k.revision;
}

void VolumeStack::Unregister(std::type_index type) {
    Kinds& k = kinds();
    if (std::erase_if(k.list, [type](const Kind& kind) { return kind.type == type; }) > 0) ++k.revision;
}

void VolumeStack::Rebuild() {
    slots_.clear();
    // Two instances per kind: blending writes into the first, the second keeps the constructor's
    // values to reset from. The old blocks are destroyed here, so a pointer from GetComponent does
    // not outlive a rebuild.
    for (const Kind& kind : kinds().list) slots_.push_back({kind.type, kind.make(), kind.make()});
    builtForRevision_ = kinds().revision;
}

void VolumeStack::Update(int layerMask) {
    if (builtForRevision_ != kinds().revision) Rebuild();
    for (Slot& slot : slots_) {
        const auto& to = slot.blended->parameters();
        const auto& from = slot.defaults->parameters();
        // Without this reset each update would blend on top of the last one's result. Both blocks
        // come from the same factory, so their parameters match by index.
        for (size_t i = 0; i < to.size(); ++i) to[i]->CopyFrom(*from[i]);
    }
    applying_.clear();
    for (Volume* volume : Volume::all()) {
        if (applies(*volume, layerMask)) applying_.push_back(volume);
    }
    // Stable without a buffer: a library stable sort would allocate every frame.
    InsertionSort(applying_, [](const Volume* a, const Volume* b) { return a->priority < b->priority; });
    for (const Volume* volume : applying_) Blend(*volume);
}

void VolumeStack::Blend(const Volume& volume) {
    // Weights above 1 count as 1. Volumes build on each other: a float at 0 blended to 10 at
    // weight 0.5 gives 5, and a later volume with 20 at 0.5 gives 12.5.
    const float weight = Mathf::Clamp01(volume.weight);
    for (const auto& authored : volume.profile->components) {
        if (!authored->active) continue;
        for (Slot& slot : slots_) {
            if (slot.type != typeid(*authored)) continue;
            const auto& to = slot.blended->parameters();
            const auto& from = authored->parameters();
            for (size_t i = 0; i < to.size() && i < from.size(); ++i) {
                if (from[i]->overrideState) to[i]->Interp(*from[i], weight);
            }
        }
    }
}

}  // namespace engine
