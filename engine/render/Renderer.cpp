#include "engine/render/Renderer.h"

namespace engine {

void Renderer::CopyRendererTo(Renderer& copy) const {
    copy.sharedMaterial = sharedMaterial;
    copy.material_ = material_;
}

}  // namespace engine
