/*
 * Fills the vertex and index lists of a mesh and converts between indexed triangles and a flat
 * stream of three vertices per triangle.
 */
#include "engine/canvas/VertexHelper.h"

namespace engine {

// The normal, tangent and other uv channels keep the UIVertex defaults.
void VertexHelper::AddVert(const Vector3& position, Color32 color, const Vector4& uv0) {
    UIVertex vertex;
    vertex.position = position;
    vertex.color = color;
    vertex.uv0 = uv0;
    vertices_.push_back(vertex);
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    // Taken before the vertices are added: with 4 present, the triangles are 4-5-6 and 6-7-4.
    const int start = currentVertCount();
    for (const UIVertex& vertex : quad) vertices_.push_back(vertex);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    // Shared corners are repeated, so a quad gives six stream vertices.
    for (int index : indices_) stream.push_back(vertices_[static_cast<size_t>(index)]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    // The stream must not be this helper's own vertex list, which is emptied here.
    Clear();
    for (const UIVertex& vertex : stream) {
        indices_.push_back(currentVertCount());
        vertices_.push_back(vertex);
    }
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices) {
    Clear();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
}

}  // namespace engine
