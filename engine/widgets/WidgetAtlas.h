#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/RenderAssets.h"
#include "engine/scene/Component.h"

namespace engine {

// One sprite of a widget atlas: its name and its area on the atlas texture, in pixels.
struct WidgetSprite {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // x, y from the texture's top-left corner
    int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    bool hasBorder() const { return (borderLeft | borderRight | borderTop | borderBottom) != 0; }
    friend bool operator==(const WidgetSprite&, const WidgetSprite&) = default;
};

// The widget kit's atlas, carried by atlas templates: named sprite areas drawn with one material.
class WidgetAtlas : public Component {
    ENGINE_COMPONENT_TYPE(WidgetAtlas)
public:
    std::vector<WidgetSprite> sprites;
    std::shared_ptr<Material> material;
    // The atlas texture's size in pixels, for texture coordinates; world units per pixel.
    int textureWidth = 1024;
    int textureHeight = 1024;
    float pixelSize = 1;

    // The first sprite of that name; null when there is none. Valid until `sprites` changes.
    const WidgetSprite* GetSprite(const std::string& name) const;

    Component* CloneOnto(GameObject& target) const override;
};

}  // namespace engine
