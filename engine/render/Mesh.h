#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

namespace engine {

// Up to four bones move one vertex, each by its weight; weights of a vertex add up to 1.
struct BoneWeight {
    std::array<int, 4> boneIndex{0, 0, 0, 0};
    std::array<float, 4> weight{0, 0, 0, 0};
};

// A mesh: vertex positions, the triangles of each sub-mesh (one material each), the skinning
// data of a skinned mesh (a weight per vertex, a bind pose per bone) and its blend shapes; a
// mesh made in code may also carry texture coordinates and colours per vertex.
class Mesh : public Object {
public:
    explicit Mesh(std::string name = "Mesh", std::vector<std::string> blendShapes = {})
        : blendShapeNames_(std::move(blendShapes)) {
        setName(std::move(name));
    }
    int blendShapeCount() const { return static_cast<int>(blendShapeNames_.size()); }
    // The index of the named blend shape; -1 when the mesh has none of that name.
    int GetBlendShapeIndex(const std::string& name) const;

    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color32> colors32;
    int vertexCount() const { return static_cast<int>(vertices.size()); }

    // A mesh has at least one sub-mesh; setting a count keeps the triangles of those that stay.
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void setSubMeshCount(int count);
    // Vertex indices, three per triangle; an index out of range is the caller's fault and
    // throws std::out_of_range, as does a sub-mesh that does not exist.
    void SetTriangles(std::vector<int> triangles, int subMesh);
    const std::vector<int>& GetTriangles(int subMesh) const;

    // One per vertex, or none for a mesh no bone moves.
    std::vector<BoneWeight> boneWeights;
    // Per bone: from the mesh's space into the bone's space in the pose the mesh was made in.
    std::vector<Matrix4x4> bindposes;

    // Memory the geometry holds, as a real mesh would store it.
    std::size_t byteSize() const;

protected:
    void DestroyNow() override { MarkDestroyed(); }

private:
    std::vector<std::string> blendShapeNames_;
    std::vector<std::vector<int>> subMeshes_{std::vector<int>{}};
};

}  // namespace engine
