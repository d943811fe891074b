#pragma once
#include <nlohmann/json.hpp>

namespace engine {

class LayoutGroup;
class WidgetWrapContent;

// Registers the template readers of the kits' layout components: the canvas kit's row and
// column groups, layout elements and size fitters, and the widget kit's recycling list.
// RegisterKitComponents calls it.
void RegisterLayoutComponents();

// The fields every layout group carries: "padding" [left, right, top, bottom] in whole
// numbers and "childAlignment"; subclasses' readers call it first.
void ReadLayoutGroupFields(LayoutGroup& group, const nlohmann::json& fields);
// The recycling list's fields, for readers of lists derived from it.
void ReadWrapContentFields(WidgetWrapContent& list, const nlohmann::json& fields);

}  // namespace engine
