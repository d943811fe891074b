#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

int Mesh::GetBlendShapeIndex(const std::string& name) const {
    const auto found = std::find(blendShapeNames_.begin(), blendShapeNames_.end(), name);
    return found == blendShapeNames_.end() ? -1 : static_cast<int>(found - blendShapeNames_.begin());
}

}  // namespace engine
