#pragma once
#include "engine/scene/ScriptBehaviour.h"

namespace engine {

// The base of the components that arrange the widgets below them (layouts, grids); it adds
// nothing of its own, so code can look any of them up by this type.
class WidgetContainer : public ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(WidgetContainer)
};

}  // namespace engine
