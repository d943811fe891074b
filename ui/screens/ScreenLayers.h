#pragma once

namespace engine {
class GameObject;
}

namespace screenlayers {

// Puts the object and everything below it on the layer.
void SetLayerRecursively(engine::GameObject& object, int layer);

}  // namespace screenlayers
