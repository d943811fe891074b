#include "engine/widgets/Widget.h"

#include <array>
#include <utility>

namespace engine {

std::optional<WidgetPivot> WidgetPivotFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, WidgetPivot>, 9> names{{
        {"TopLeft", WidgetPivot::TopLeft},
        {"Top", WidgetPivot::Top},
        {"TopRight", WidgetPivot::TopRight},
        {"Left", WidgetPivot::Left},
        {"Center", WidgetPivot::Center},
        {"Right", WidgetPivot::Right},
        {"BottomLeft", WidgetPivot::BottomLeft},
        {"Bottom", WidgetPivot::Bottom},
        {"BottomRight", WidgetPivot::BottomRight},
    }};
    for (const auto& [text, pivot] : names) {
        if (text == name) return pivot;
    }
    return std::nullopt;
}

void Widget::CopyWidgetTo(Widget& copy) const {
    copy.setEnabled(enabled());
    copy.width = width;
    copy.height = height;
    copy.pivot = pivot;
    copy.depth = depth;
    copy.material = material;
}

}  // namespace engine
