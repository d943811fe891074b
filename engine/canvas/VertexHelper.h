#pragma once
#include <vector>

#include "engine/canvas/UIVertex.h"
#include "engine/math/Vector2.h"

namespace engine {

// The mesh builder a graphic fills and its mesh effects change: vertices plus triangle indices.
// Clearing keeps the storage, so rebuilding a graphic of the same size allocates nothing.
class VertexHelper {
public:
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
    void AddVert(const Vector3& position, Color32 color, const Vector4& uv0);
    void AddTriangle(int a, int b, int c);
    // Four vertices in order (0 top left, 1 top right, 2 bottom right, 3 bottom left, or any
    // order going round) as two triangles 0-1-2 and 2-3-0.
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    void PopulateUIVertex(UIVertex& vertex, int index) const { vertex = vertices_.at(static_cast<size_t>(index)); }
    void SetUIVertex(const UIVertex& vertex, int index) { vertices_.at(static_cast<size_t>(index)) = vertex; }

    // The triangle stream: three vertices per triangle, in index order.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    // Replaces the mesh by a triangle stream (each three stream vertices one triangle).
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    // Replaces the mesh by vertices and indices given apart.
    void AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices);

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
