#pragma once
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

// A mesh as the framework sees one: its name and its blend shapes.
class Mesh : public Object {
public:
    explicit Mesh(std::string name, std::vector<std::string> blendShapes = {}) : blendShapeNames_(std::move(blendShapes)) {
        setName(std::move(name));
    }
    int blendShapeCount() const { return static_cast<int>(blendShapeNames_.size()); }
    // The index of the named blend shape; -1 when the mesh has none of that name.
    int GetBlendShapeIndex(const std::string& name) const;

protected:
    void DestroyNow() override { MarkDestroyed(); }

private:
    std::vector<std::string> blendShapeNames_;
};

}  // namespace engine
