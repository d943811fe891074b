#pragma once

namespace engine {

// Registers the template readers of the UI kits' roots, controls and interaction components
// (canvases, event systems, buttons, panels, labels, ...). RegisterKitComponents calls it.
void RegisterUIKitComponents();

}  // namespace engine
