#pragma once
#include <vector>

#include "engine/canvas/RawImage.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// A raw image whose mesh the scripts give: positions, a texture coordinate per position and
// triangles of vertex numbers (written as floats, rounded to the nearest whole number).
class DrawTriangle : public engine::RawImage {
    ENGINE_COMPONENT_TYPE(DrawTriangle)
public:
    std::vector<engine::Vector3> pos;
    std::vector<engine::Vector2> uvs;
    std::vector<engine::Vector3> indexs;

    // Replaces the mesh and rebuilds it at once. Fewer texture coordinates than positions, or a
    // triangle naming a vertex that does not exist, is refused (std::invalid_argument) and the
    // mesh stays as it was.
    void SetInfos(const std::vector<engine::Vector3>& positions, const std::vector<engine::Vector2>& texcoords,
                  const std::vector<engine::Vector3>& triangles);

    Component* CloneOnto(engine::GameObject& target) const override;

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override;
};
