#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

// The link a drawn HTML chunk leads to; the demo component reads it from the touched object.
class NGUILinkText : public engine::Component {
    ENGINE_COMPONENT_TYPE(NGUILinkText)
public:
    std::string linkText;

    Component* CloneOnto(engine::GameObject& target) const override {
        auto* copy = target.AddComponent<NGUILinkText>();
        copy->linkText = linkText;
        return copy;
    }
};
