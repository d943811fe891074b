#pragma once
#include "engine/canvas/VertexHelper.h"
#include "engine/scene/ScriptBehaviour.h"

namespace engine {

class Graphic;

// A component that changes its graphic's mesh after the graphic filled it. Effects on one object
// run in component order, each on the result of the one before. Switching an effect on or off,
// or destroying it, rebuilds the graphic; a subclass overriding those callbacks calls these.
class BaseMeshEffect : public ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(BaseMeshEffect)
public:
    virtual void ModifyMesh(VertexHelper& mesh) = 0;
    // The graphic on the same object, or null.
    Graphic* graphic() const;

    void OnEnable() override { DirtyGraphic(); }
    void OnDisable() override { DirtyGraphic(); }
    void OnDestroy() override { DirtyGraphic(); }

protected:
    void DirtyGraphic() const;
};

}  // namespace engine
