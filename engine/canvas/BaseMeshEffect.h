#pragma once
#include "engine/canvas/VertexHelper.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Graphic;

// A component that changes its graphic's mesh after the graphic filled it. Effects on one object
// run in component order, each on the result of the one before.
class BaseMeshEffect : public Behaviour {
    ENGINE_COMPONENT_TYPE(BaseMeshEffect)
public:
    virtual void ModifyMesh(VertexHelper& mesh) = 0;
    // The graphic on the same object, or null.
    Graphic* graphic() const;

protected:
    void HandleEnabledChanged(bool enabledNow) override;
    void HandleActiveChanged(bool active) override;
    void HandleDestroy() override;

private:
    void DirtyGraphic() const;
};

}  // namespace engine
