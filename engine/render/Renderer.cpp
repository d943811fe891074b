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

void Renderer::CopyRendererTo(Renderer& copy) const {
    copy.sharedMaterial = sharedMaterial;
    copy.material_ = material_;
    copy.lightmapIndex = lightmapIndex;
    copy.lightmapScaleOffset = lightmapScaleOffset;
    copy.lightProbeUsage = lightProbeUsage;
}

}  // namespace engine
