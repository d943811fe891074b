#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

namespace engine {

// A mesh as the framework sees one: its name, its blend shapes and, for meshes made in code,
// its vertices with their texture coordinates and colours, and its triangles as index triples.
class Mesh : public Object {
public:
    explicit Mesh(std::string name, std::vector<std::string> blendShapes = {}) : blendShapeNames_(std::move(blendShapes)) {
        setName(std::move(name));
    }
    int blendShapeCount() const { return static_cast<int>(blendShapeNames_.size()); }
    // The index of the named blend shape; -1 when the mesh has none of that name.
    int GetBlendShapeIndex(const std::string& name) const;

    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color32> colors32;
    std::vector<int> triangles;

protected:
    void DestroyNow() override { MarkDestroyed(); }

private:
    std::vector<std::string> blendShapeNames_;
};

}  // namespace engine
