/*
 * Sets an object's layer, then does the same for each child in turn; an object without children
 * ends the recursion.
 */
#include "ui/screens/ScreenLayers.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace screenlayers {

void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.setLayer(layer);
    engine::Transform* transform = object.transform();
    for (int i = 0; i < transform->childCount(); ++i) SetLayerRecursively(*transform->GetChild(i)->gameObject(), layer);
}

}  // namespace screenlayers
