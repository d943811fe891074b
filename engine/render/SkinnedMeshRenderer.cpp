/*
 * Stores blend-shape weights and bakes the current pose of a skinned mesh into a plain one.
 * BakeMesh builds one matrix per bone, moves each vertex by its weighted bones and copies the
 * triangles of each sub-mesh. The result lies in the renderer's own space and carries no bone
 * data.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRemap.h"

namespace engine {

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    // The weights stay unallocated until the first write, so an index not stored yet reads as 0.
    return index >= 0 && static_cast<size_t>(index) < weights_.size() ? weights_[static_cast<size_t>(index)] : 0.0f;
}

// Indices outside the mesh's blend shapes are ignored.
void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!sharedMesh || index < 0 || index >= sharedMesh->blendShapeCount()) return;
    // The first write makes room for all the mesh's blend shapes; the new entries start at 0.
    if (weights_.size() < static_cast<size_t>(sharedMesh->blendShapeCount())) weights_.resize(static_cast<size_t>(sharedMesh->blendShapeCount()));
    weights_[static_cast<size_t>(index)] = weight;
}

namespace {

// Per bone: from the mesh's bind space through the bone's pose now into the renderer's space.
std::vector<Matrix4x4> skinMatrices(const Mesh& source, const std::vector<Ref<Transform>>& bones,
                                    const Matrix4x4& worldToRenderer) {
    // A bone that is gone or has no bind pose keeps the identity, which leaves its share of a
    // vertex unmoved.
    std::vector<Matrix4x4> matrices(bones.size(), Matrix4x4::identity());
    for (std::size_t i = 0; i < bones.size() && i < source.bindposes.size(); ++i) {
        if (const Transform* bone = bones[i].get())
            matrices[i] = worldToRenderer * bone->localToWorldMatrix() * source.bindposes[i];
    }
    return matrices;
}

Vector3 skin(const Vector3& vertex, const BoneWeight& weights, const std::vector<Matrix4x4>& matrices) {
    Vector3 moved;
    float total = 0;
    for (std::size_t k = 0; k < weights.weight.size(); ++k) {
        const float w = weights.weight[k];
        if (w == 0) continue;
        const auto bone = static_cast<std::size_t>(weights.boneIndex[k]);
        // Adds each bone's position by its share: x = 4 at weight 0.75 and x = 8 at 0.25 give 5. A
        // negative index becomes huge in the cast, so it fails the range check like one past the
        // end.
        moved = moved + (bone < matrices.size() ? matrices[bone].MultiplyPoint3x4(vertex) : vertex) * w;
        total += w;
    }
    // A vertex without weights stays put instead of collapsing to the origin. The sum is not
    // divided by the total, so the weights must add up to 1.
    return total > 0 ? moved : vertex;
}

}  // namespace

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh) const {
    mesh.boneWeights.clear();
    mesh.bindposes.clear();
    if (!sharedMesh) {
        mesh.vertices.clear();
        mesh.setSubMeshCount(1);
        // Setting the count keeps the first sub-mesh's old triangles, so they have to be emptied
        // separately.
        mesh.SetTriangles({}, 0);
        return;
    }
    const Mesh& source = *sharedMesh;
    const std::vector<Matrix4x4> matrices = skinMatrices(source, bones, transform()->worldToLocalMatrix());
    mesh.vertices.resize(source.vertices.size());
    // Skinning needs exactly one weight entry per vertex; otherwise the vertices are copied
    // unchanged.
    const bool weighted = source.boneWeights.size() == source.vertices.size();
    for (std::size_t v = 0; v < source.vertices.size(); ++v)
        mesh.vertices[v] = weighted ? skin(source.vertices[v], source.boneWeights[v], matrices) : source.vertices[v];
    mesh.setSubMeshCount(source.subMeshCount());
    // Runs after the vertices are sized, because SetTriangles throws on an index beyond the
    // target's vertex count.
    for (int s = 0; s < source.subMeshCount(); ++s) mesh.SetTriangles(source.GetTriangles(s), s);
}

Component* SkinnedMeshRenderer::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<SkinnedMeshRenderer>();
    CopyRendererTo(*copy);
    copy->sharedMesh = sharedMesh;
    copy->bones = bones;
    copy->weights_ = weights_;
    return copy;
}

// A clone starts with the original's bone references; the remap is applied to that list here.
void SkinnedMeshRenderer::RemapReferences(const ObjectRemap& remap) { remap.Apply(bones); }

}  // namespace engine
