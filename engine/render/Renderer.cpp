#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/scene/LiveList.h"

namespace engine {

Renderer::Renderer() { LiveList<Renderer>::Add(this); }

Renderer::~Renderer() { LiveList<Renderer>::Remove(this); }

const std::vector<Renderer*>& Renderer::all() { return LiveList<Renderer>::Items(); }

Material* Renderer::ownMaterial() {
    if (!material_ && sharedMaterial) material_ = sharedMaterial->Copy();
    return material_.get();
}

std::vector<std::shared_ptr<Material>> Renderer::sharedMaterials() const {
    std::vector<std::shared_ptr<Material>> list{sharedMaterial};
    list.insert(list.end(), extraShared_.begin(), extraShared_.end());
    return list;
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    sharedMaterial = list.empty() ? nullptr : list.front();
    material_ = nullptr;
    extraShared_.assign(list.size() > 1 ? list.begin() + 1 : list.end(), list.end());
    extraOwn_.assign(extraShared_.size(), nullptr);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    ownMaterial();
    std::vector<std::shared_ptr<Material>> list{material_};
    for (std::size_t i = 0; i < extraShared_.size(); ++i) {
        if (!extraOwn_[i] && extraShared_[i]) extraOwn_[i] = extraShared_[i]->Copy();
        list.push_back(extraOwn_[i]);
    }
    return list;
}

void Renderer::setMaterials(std::vector<std::shared_ptr<Material>> list) {
    if (list.empty()) return;
    material_ = list.front();
    extraOwn_.assign(list.begin() + 1, list.end());
    extraShared_.resize(extraOwn_.size());
}

void Renderer::CopyRendererTo(Renderer& copy) const {
    copy.sharedMaterial = sharedMaterial;
    copy.material_ = material_;
    copy.extraShared_ = extraShared_;
    copy.extraOwn_ = extraOwn_;
    copy.propertyBlock_ = propertyBlock_;
    copy.receiveShadows = receiveShadows;
    copy.shadowCastingMode = shadowCastingMode;
    copy.lightmapIndex = lightmapIndex;
    copy.lightmapScaleOffset = lightmapScaleOffset;
    copy.lightProbeUsage = lightProbeUsage;
}

}  // namespace engine
