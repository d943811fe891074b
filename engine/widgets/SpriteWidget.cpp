#include "engine/widgets/SpriteWidget.h"

#include "engine/scene/GameObject.h"

namespace engine {

Component* SpriteWidget::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<SpriteWidget>();
    CopyWidgetTo(*copy);
    copy->atlas = atlas;
    copy->spriteName = spriteName;
    return copy;
}

}  // namespace engine
