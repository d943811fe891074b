#include "engine/render/Renderer.h"

namespace engine {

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
