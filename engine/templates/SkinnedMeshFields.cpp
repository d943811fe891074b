/*
 * Builds a skinned renderer's mesh and bone list from template JSON in two stages. Reading the
 * fields queues the bone references, sizes the bone list and creates the mesh with identity bind
 * poses. Later, when the template's references are resolved, each queued callback fills in its
 * bone and computes the real bind pose from the finished tree. The renderer is captured by
 * reference, so it must outlive that second stage.
 */
#include "engine/templates/SkinnedMeshFields.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/templates/NodeReferences.h"
#include "engine/templates/TemplateFields.h"

namespace engine::templatefields {
namespace {

using nlohmann::json;

Vector3 vertexOf(const json& value) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() || !value[2].is_number())
        Reject("mesh", "vertices as [x, y, z]");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// Reads up to four bone and weight pairs. With three bones, [0, 0.75, 2, 0.25] fills slot 0 with
// bone 0 at 0.75 and slot 1 with bone 2 at 0.25; with two bones it is rejected, as index 2 is out
// of range. Weights are stored as given, without normalising.
BoneWeight weightOf(const json& value, std::size_t boneCount) {
    if (!value.is_array() || value.size() % 2 != 0 || value.size() > 8) Reject("mesh", "bone weights as [bone, weight, ...], up to four pairs");
    BoneWeight weight;
    for (std::size_t k = 0; k < value.size() / 2; ++k) {
        const json& bone = value[2 * k];
        const json& share = value[2 * k + 1];
        if (!bone.is_number_integer() || bone.get<long long>() < 0 || static_cast<std::size_t>(bone.get<long long>()) >= boneCount)
            Reject("mesh", "bone weights whose bones are indices into \"bones\"");
        if (!share.is_number()) Reject("mesh", "bone weights as [bone, weight, ...]");
        weight.boneIndex[k] = bone.get<int>();
        weight.weight[k] = share.get<float>();
    }
    return weight;
}

std::vector<int> trianglesOf(const json& value) {
    if (!value.is_array()) Reject("mesh", "sub-meshes as lists of vertex indices");
    std::vector<int> triangles;
    for (const json& index : value) {
        if (!index.is_number_integer()) Reject("mesh", "sub-meshes as lists of vertex indices");
        triangles.push_back(index.get<int>());
    }
    return triangles;
}

// Vertices are read first because the weight count is compared with them; every part is optional.
std::shared_ptr<Mesh> meshOf(const json& value, std::size_t boneCount) {
    if (!value.is_object()) Reject("mesh", "an object with \"vertices\"");
    std::string name = "Mesh";
    Read(value, "name", name);
    auto mesh = std::make_shared<Mesh>(name);
    if (const json* vertices = Find(value, "vertices")) {
        if (!vertices->is_array()) Reject("mesh", "\"vertices\" as a list of [x, y, z]");
        for (const json& vertex : *vertices) mesh->vertices.push_back(vertexOf(vertex));
    }
    if (const json* subMeshes = Find(value, "subMeshes")) {
        if (!subMeshes->is_array()) Reject("mesh", "\"subMeshes\" as a list of index lists");
        mesh->setSubMeshCount(static_cast<int>(subMeshes->size()));
        // An std::out_of_range raised while setting triangles becomes the std::invalid_argument
        // callers expect, with the field named. Errors from Reject already have that type and pass
        // through.
        try {
            for (std::size_t s = 0; s < subMeshes->size(); ++s) mesh->SetTriangles(trianglesOf((*subMeshes)[s]), static_cast<int>(s));
        } catch (const std::out_of_range& bad) {
            throw std::invalid_argument(std::string("field 'mesh': ") + bad.what());
        }
    }
    if (const json* weights = Find(value, "boneWeights")) {
        if (!weights->is_array() || (weights->size() != 0 && weights->size() != mesh->vertices.size()))
            Reject("mesh", "one bone weight entry per vertex");
        for (const json& weight : *weights) mesh->boneWeights.push_back(weightOf(weight, boneCount));
    }
    // One slot per bone, so the bone callbacks can write by index. A null bone keeps the identity.
    mesh->bindposes.assign(boneCount, Matrix4x4::identity());
    return mesh;
}

}  // namespace

// Bones come before the mesh because their count bounds the weight indices and sets the number of
// bind poses.
void ReadSkinnedMeshFields(SkinnedMeshRenderer& renderer, const json& fields) {
    std::size_t boneCount = 0;
    const bool hasBones = ReadNodes(
        fields, "bones",
        [&renderer](std::size_t index, GameObject* node) {
            Transform* bone = node ? node->transform() : nullptr;
            // Takes a point from the renderer's space through world space into the bone's. With
            // the renderer at the origin and an unrotated, unscaled bone at (0, 2, 0), vertex (0,
            // 3, 0) becomes (0, 1, 0).
            renderer.bones[index] = bone;
            // The tree stands in its template pose now: that pose is the bind pose.
            if (bone && renderer.sharedMesh && index < renderer.sharedMesh->bindposes.size())
                renderer.sharedMesh->bindposes[index] = bone->worldToLocalMatrix() * renderer.transform()->localToWorldMatrix();
        },
        boneCount);
    // Makes room before any callback runs, since they assign by index.
    if (hasBones) renderer.bones.assign(boneCount, Ref<Transform>());
    if (const json* mesh = Find(fields, "mesh")) renderer.sharedMesh = meshOf(*mesh, renderer.bones.size());
}

}  // namespace engine::templatefields
