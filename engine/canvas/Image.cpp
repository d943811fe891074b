#include "engine/canvas/Image.h"

#include "engine/scene/GameObject.h"

namespace engine {

Component* Image::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<Image>();
    CopyGraphicTo(*copy);
    copy->sprite = sprite;
    copy->atlas = atlas;
    return copy;
}

}  // namespace engine
