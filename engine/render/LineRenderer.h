#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws nothing here; keeps the points and widths a renderer would draw.
class LineRenderer : public Component {
    ENGINE_COMPONENT_TYPE(LineRenderer)
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void setPositionCount(int count) { positions_.resize(count > 0 ? static_cast<size_t>(count) : 0); }
    // An index outside the current count is reported and ignored.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }
    const std::vector<Vector3>& positions() const { return positions_; }

    bool useWorldSpace = true;
    float startWidth = 1;
    float endWidth = 1;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
