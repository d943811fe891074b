#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "engine/bundle/RenderAssets.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Where a widget's own position sits on its rectangle.
enum class WidgetPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The pivot of that name ("TopLeft", "Center", ...); empty for any other text.
std::optional<WidgetPivot> WidgetPivotFromName(std::string_view name);

// A drawable element of the widget kit: a pixel size, a pivot, a draw depth and a material.
class Widget : public Behaviour {
    ENGINE_COMPONENT_TYPE(Widget)
public:
    int width = 100;
    int height = 100;
    WidgetPivot pivot = WidgetPivot::Center;
    int depth = 0;
    std::shared_ptr<Material> material;

protected:
    void CopyWidgetTo(Widget& copy) const;
};

}  // namespace engine
