#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// The ribbon a moving object leaves behind: the points it has laid, which the stand-in keeps
// as they are given; nothing ages them.
class TrailRenderer : public Renderer {
    ENGINE_COMPONENT_TYPE(TrailRenderer)
public:
    // How long a point lasts on a real trail, in seconds.
    float time = 5;
    bool emitting = true;

    void AddPosition(const Vector3& position);
    int positionCount() const { return static_cast<int>(positions_.size()); }
    const std::vector<Vector3>& positions() const { return positions_; }
    void Clear() { positions_.clear(); }

    Component* CloneOnto(GameObject& target) const override;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
