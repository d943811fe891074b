#pragma once

namespace engine {

// Registers the UI kits' and the scene's drawable components with the template registry, so
// templates can carry them. Safe to call more than once.
void RegisterKitComponents();

}  // namespace engine
