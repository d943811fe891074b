#pragma once
#include <memory>

namespace engine {

class Material;

// A component on a camera that provides the material compositing the UI over the frame; the
// scene renderer keeps its frame in its intermediate target while one is active.
class IBeforeOpaquePassStub {
public:
    virtual ~IBeforeOpaquePassStub() = default;
    virtual std::shared_ptr<Material> GetProperMaterial() = 0;
    virtual bool IsActive() = 0;
};

}  // namespace engine
