#pragma once
#include <memory>

namespace engine {

class Material;
class RenderPass;

// A component on a UI camera that adds a pass at the end of the camera's frame. While it is
// active the UI renderer hands it the overlay material and enqueues the pass it returns.
class IAfterRenderStub {
public:
    virtual ~IAfterRenderStub() = default;
    virtual RenderPass* GetPassToEnqueue() = 0;
    virtual bool IsActive() = 0;
    virtual void SetMat4CombineOverlay(const std::shared_ptr<Material>& src) = 0;
    virtual std::shared_ptr<Material> GetProperMaterial() = 0;
    virtual void setBlurEnd() = 0;
};

}  // namespace engine
