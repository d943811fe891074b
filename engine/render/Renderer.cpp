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
    moreMaterials_.assign(materials.begin() + (materials.empty() ? 0 : 1), materials.end());
}

void Renderer::CopyRendererTo(Renderer& copy) const {
    copy.sharedMaterial = sharedMaterial;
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
}

}  // namespace engine
