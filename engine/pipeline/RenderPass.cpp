/*
 * Stores the target and clear a pass asks for, as plain state without drawing, until ResetTarget
 * drops them.
 */
#include "engine/pipeline/RenderPass.h"

namespace engine {

void RenderPass::ConfigureTarget(const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth) {
    overridesTarget_ = true;
    color_ = color;
    depth_ = depth;
}

void RenderPass::ConfigureClear(bool clearDepth, bool clearColor, const Color& color) {
    clearDepth_ = clearDepth;
    clearColor_ = clearColor;
    clearValue_ = color;
}

// The old clearValue_ stays; ConfigureClear rewrites it whenever it sets the flags.
void RenderPass::ResetTarget() {
    overridesTarget_ = false;
    color_ = {};
    depth_ = {};
    clearDepth_ = false;
    clearColor_ = false;
}

}  // namespace engine
