/*
 * Finds the graphic on a mesh effect's object and marks its vertices dirty, so that the effect's
 * change reaches the mesh.
 */
#include "engine/canvas/BaseMeshEffect.h"

#include "engine/canvas/Graphic.h"
#include "engine/scene/GameObject.h"

namespace engine {

Graphic* BaseMeshEffect::graphic() const { return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr; }

void BaseMeshEffect::DirtyGraphic() const {
    if (Graphic* target = graphic(); target != nullptr && !target->IsDestroyed()) target->SetVerticesDirty();
}

}  // namespace engine
