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

void Renderer::CopyRendererTo(Renderer& copy) const {
    copy.sharedMaterial = sharedMaterial;
    copy.material_ = material_;
    copy.propertyBlock_ = propertyBlock_;
    copy.receiveShadows = receiveShadows;
    copy.shadowCastingMode = shadowCastingMode;
}

}  // namespace engine
