#pragma once
#include <nlohmann/json.hpp>

namespace engine {

class ScrollView;

// Registers the template readers of the UI kits' roots, controls and interaction components
// (canvases, event systems, buttons, panels, labels, ...). RegisterKitComponents calls it.
void RegisterUIKitComponents();

// The widget kit's scroll view fields, for readers of scroll views derived from it.
void ReadScrollViewFields(ScrollView& view, const nlohmann::json& fields);

}  // namespace engine
