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

void Renderer::CopyRendererTo(Renderer& copy) const {
    copy.sharedMaterial = sharedMaterial;
    copy.material_ = material_;
    copy.propertyBlock_ = propertyBlock_;
    copy.receiveShadows = receiveShadows;
    copy.shadowCastingMode = shadowCastingMode;
    copy.lightmapIndex = lightmapIndex;
    copy.lightmapScaleOffset = lightmapScaleOffset;
    copy.lightProbeUsage = lightProbeUsage;
}

}  // namespace engine
