/*
 * Keeps three lists, for positions, texture coordinates and triangles, and turns them into a
 * canvas mesh. SetInfos checks its input, replaces the lists and asks for a rebuild;
 * OnPopulateMesh then writes the vertices and triangles out. The lists are public and can change
 * without SetInfos, so the populating step repeats the bounds checks.
 */
#include "ui/widgets/DrawTriangle.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"

namespace {

// Halves go to the even number, as the default rounding does.
int vertexNumber(float value) { return static_cast<int>(std::nearbyint(value)); }

// Tests the rounded value while it is still a float, since converting NaN or an out-of-range float
// to int is undefined. With 3 vertices, 2.5 rounds to 2 and passes, 2.6 rounds to 3 and fails, and
// -0.4 rounds to negative zero and counts as vertex 0.
bool names(float value, size_t count) {
    const float rounded = std::nearbyint(value);
    return rounded >= 0 && rounded < static_cast<float>(count);  // false for NaN
}

}  // namespace

void DrawTriangle::SetInfos(const std::vector<engine::Vector3>& positions, const std::vector<engine::Vector2>& texcoords,
                            const std::vector<engine::Vector3>& triangles) {
    if (texcoords.size() < positions.size()) {
        throw std::invalid_argument("DrawTriangle.SetInfos: " + std::to_string(positions.size()) + " positions but only " +
                                    std::to_string(texcoords.size()) + " texture coordinates");
    }
    // All triangles are checked before any list is assigned, so a throw here leaves the old mesh
    // whole.
    for (size_t i = 0; i < triangles.size(); ++i) {
        const engine::Vector3& t = triangles[i];
        if (!names(t.x, positions.size()) || !names(t.y, positions.size()) || !names(t.z, positions.size())) {
            throw std::invalid_argument("DrawTriangle.SetInfos: triangle " + std::to_string(i) + " names a vertex outside the " +
                                        std::to_string(positions.size()) + " positions");
        }
    }
    pos.assign(positions.begin(), positions.end());
    // Surplus texture coordinates are cut off, leaving exactly one per position.
    uvs.assign(texcoords.begin(), texcoords.begin() + static_cast<std::ptrdiff_t>(positions.size()));
    indexs.assign(triangles.begin(), triangles.end());
    SetVerticesDirty();
    Rebuild();
}

void DrawTriangle::OnPopulateMesh(engine::VertexHelper& mesh) {
    mesh.Clear();
    const engine::Color32 c = color();
    for (size_t i = 0; i < pos.size(); ++i) {
        const engine::Vector2 uv = i < uvs.size() ? uvs[i] : engine::Vector2{};
        // Vertices go in by list order after the clear, so a vertex's number in the mesh equals
        // its index in pos, which the triangles rely on.
        mesh.AddVert(pos[i], c, {uv.x, uv.y, 0, 0});
    }
    // Lists written by a template are checked here too: a triangle outside the mesh is skipped.
    for (const engine::Vector3& t : indexs) {
        if (!names(t.x, pos.size()) || !names(t.y, pos.size()) || !names(t.z, pos.size())) continue;
        mesh.AddTriangle(vertexNumber(t.x), vertexNumber(t.y), vertexNumber(t.z));
    }
}

engine::Component* DrawTriangle::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<DrawTriangle>();
    CopyMaskableTo(*copy);
    copy->setTexture(texture());
    copy->setUvRect(uvRect());
    copy->pos = pos;
    copy->uvs = uvs;
    copy->indexs = indexs;
    return copy;
}
