/*
 * Finds a sprite by an exact, case-sensitive walk through the list, and copies an atlas onto
 * another object; the copy owns its own sprite list but shares the material with the source.
 */
#include "engine/widgets/WidgetAtlas.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

const WidgetSprite* WidgetAtlas::GetSprite(const std::string& name) const {
    const auto found = std::find_if(sprites.begin(), sprites.end(), [&](const auto& s) { return s.name == name; });
    return found == sprites.end() ? nullptr : &*found;
}

Component* WidgetAtlas::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<WidgetAtlas>();
    copy->sprites = sprites;
    copy->material = material;
    copy->textureWidth = textureWidth;
    copy->textureHeight = textureHeight;
    copy->pixelSize = pixelSize;
    return copy;
}

}  // namespace engine
