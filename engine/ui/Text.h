#pragma once
#include <string>

#include "engine/Behaviour.h"

namespace engine {

// The canvas kit's text element; the stand-in keeps the text it would draw.
class Text : public Behaviour {
    ENGINE_COMPONENT_TYPE(Text)
public:
    std::string text;
};

}  // namespace engine
