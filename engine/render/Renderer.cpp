#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Renderer*>& registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

Renderer::Renderer() { registry().push_back(this); }

Renderer::~Renderer() { std::erase(registry(), this); }

const std::vector<Renderer*>& Renderer::all() { return registry(); }

Material* Renderer::ownMaterial() {
    if (!material_ && sharedMaterial) material_ = sharedMaterial->Copy();
    return material_.get();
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
    copy.lightProbeUsage = lightProbeUsage;
    copy.reflectionProbeUsage = reflectionProbeUsage;
    copy.moreMaterials_ = moreMaterials_;
}

}  // namespace engine
