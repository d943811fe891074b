#pragma once
#include <memory>

#include "engine/bundle/Asset.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/SpriteAtlas.h"

namespace engine {

// A canvas element that shows a sprite; `atlas` remembers the atlas the sprite was taken from.
class Image : public Graphic {
    ENGINE_COMPONENT_TYPE(Image)
public:
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<SpriteAtlas> atlas;

    Component* CloneOnto(GameObject& target) const override;
};

}  // namespace engine
