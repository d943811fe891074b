/*
 * Keeps the list of live renderers and manages each one's material slots. Slot 0 lives in
 * sharedMaterial and material_, later slots in moreMaterials_ and moreOwn_, paired by index. Own
 * materials are copied from the shared ones only on request, so reading the shared lists makes no
 * copies.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/LiveList.h"

namespace engine {

Renderer::Renderer() { LiveList<Renderer>::Add(this); }

Renderer::~Renderer() { LiveList<Renderer>::Remove(this); }

const std::vector<Renderer*>& Renderer::all() { return LiveList<Renderer>::Items(); }

Material* Renderer::ownMaterial() {
    if (!material_ && sharedMaterial) material_ = sharedMaterial->Copy();
    return material_.get();
}

bool Renderer::isVisible() const {
    return enabled && inView && gameObject() != nullptr && gameObject()->activeInHierarchy();
}

std::vector<std::shared_ptr<Material>> Renderer::sharedMaterials() const {
    std::vector<std::shared_ptr<Material>> materials{sharedMaterial};
    materials.insert(materials.end(), moreMaterials_.begin(), moreMaterials_.end());
    return materials;
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    sharedMaterial = materials.empty() ? nullptr : materials.front();
    // An empty list has no first element to skip, and stepping past its end would be undefined.
    moreMaterials_.assign(materials.begin() + (materials.empty() ? 0 : 1), materials.end());
    // Own copies of the later slots came from the previous materials, so they are dropped and made
    // afresh on the next request.
    moreOwn_.assign(moreMaterials_.size(), nullptr);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    // Called for its effect: it fills material_ before the list is started with it.
    ownMaterial();
    std::vector<std::shared_ptr<Material>> list{material_};
    moreOwn_.resize(moreMaterials_.size());
    for (std::size_t i = 0; i < moreMaterials_.size(); ++i) {
        if (!moreOwn_[i] && moreMaterials_[i]) moreOwn_[i] = moreMaterials_[i]->Copy();
        // A slot without a material is added as null, so positions in the list still match the
        // slots.
        list.push_back(moreOwn_[i]);
    }
    return list;
}

void Renderer::setMaterials(std::vector<std::shared_ptr<Material>> list) {
    if (list.empty()) return;
    material_ = list.front();
    moreOwn_.assign(list.begin() + 1, list.end());
    // Keeps both lists equally long. A slot added here has an own material but a null shared one.
    moreMaterials_.resize(moreOwn_.size());
}

void Renderer::CopyRendererTo(Renderer& copy) const {
    copy.sharedMaterial = sharedMaterial;
    // Copies the pointer, not the material: both renderers then draw with the same own instance,
    // and a change to it shows on both.
    copy.material_ = material_;
    copy.propertyBlock_ = propertyBlock_;
    copy.receiveShadows = receiveShadows;
    copy.shadowCastingMode = shadowCastingMode;
    copy.enabled = enabled;
    copy.sortingOrder = sortingOrder;
    copy.inView = inView;
    copy.lightProbeUsage = lightProbeUsage;
    copy.reflectionProbeUsage = reflectionProbeUsage;
    copy.moreMaterials_ = moreMaterials_;
    copy.moreOwn_ = moreOwn_;
    copy.lightmapIndex = lightmapIndex;
    copy.lightmapScaleOffset = lightmapScaleOffset;
}

}  // namespace engine
