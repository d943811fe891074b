#include "engine/canvas/BaseMeshEffect.h"

#include "engine/canvas/Graphic.h"
#include "engine/scene/GameObject.h"

namespace engine {

Graphic* BaseMeshEffect::graphic() const { return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr; }

void BaseMeshEffect::DirtyGraphic() const {
    if (Graphic* target = graphic()) target->SetVerticesDirty();
}

void BaseMeshEffect::HandleEnabledChanged(bool) { DirtyGraphic(); }
void BaseMeshEffect::HandleActiveChanged(bool) { DirtyGraphic(); }
void BaseMeshEffect::HandleDestroy() { DirtyGraphic(); }

}  // namespace engine
