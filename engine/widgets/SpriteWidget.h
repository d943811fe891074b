#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetAtlas.h"

namespace engine {

// A widget that draws one named sprite of an atlas. The atlas lives on a loaded atlas template,
// so the widget only points at it and reads null once that template is gone.
class SpriteWidget : public Widget {
    ENGINE_COMPONENT_TYPE(SpriteWidget)
public:
    Ref<WidgetAtlas> atlas;
    std::string spriteName;

    Component* CloneOnto(GameObject& target) const override;
};

}  // namespace engine
