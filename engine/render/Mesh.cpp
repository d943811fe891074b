/*
 * Finds blend shapes by name, stores checked triangle lists per sub-mesh and adds up the
 * geometry's size. Triangles are checked against the vertices present at that moment, so vertices
 * and the sub-mesh count must be set before SetTriangles.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

int Mesh::GetBlendShapeIndex(const std::string& name) const {
    const auto found = std::find(blendShapeNames_.begin(), blendShapeNames_.end(), name);
    // With duplicate names the first one wins.
    return found == blendShapeNames_.end() ? -1 : static_cast<int>(found - blendShapeNames_.begin());
}

// A count of zero or less still leaves one sub-mesh; added ones start without triangles.
void Mesh::setSubMeshCount(int count) { subMeshes_.resize(static_cast<std::size_t>(std::max(1, count))); }

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) throw std::out_of_range("mesh has no sub-mesh " + std::to_string(subMesh));
    if (triangles.size() % 3 != 0) throw std::out_of_range("triangle list is not a multiple of three indices");
    // Every check comes before the assignment, so a throw leaves the sub-mesh's old triangles in
    // place.
    for (int index : triangles) {
        if (index < 0 || index >= vertexCount())
            throw std::out_of_range("triangle index " + std::to_string(index) + " is not a vertex of the mesh");
    }
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(triangles);
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) throw std::out_of_range("mesh has no sub-mesh " + std::to_string(subMesh));
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

std::size_t Mesh::byteSize() const {
    // Counts the elements in use, not the spare capacity of the vectors.
    std::size_t bytes = vertices.size() * sizeof(Vector3) + boneWeights.size() * sizeof(BoneWeight) +
                        bindposes.size() * sizeof(Matrix4x4);
    for (const auto& triangles : subMeshes_) bytes += triangles.size() * sizeof(int);
    return bytes;
}

}  // namespace engine
