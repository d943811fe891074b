/*
 * Checks indices against the point count before touching the list: a bad write is logged and
 * dropped, a bad read quietly gives the zero vector. With three points, index 3 is already
 * outside.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/services/Debug.h"

namespace engine {

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer.SetPosition: index " + std::to_string(index) + " is out of bounds (count " +
                        std::to_string(positionCount()) + ")");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3{0, 0, 0};
    return positions_[static_cast<size_t>(index)];
}

}  // namespace engine
