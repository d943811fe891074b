/*
 * Keeps a component's own on/off switch and combines it with destruction, hierarchy and template
 * state.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/GameObject.h"

namespace engine {

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so a hook that reads enabled() sees the new value.
    if (!IsDestroyed()) HandleEnabledChanged(enabled);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && gameObject()->activeInHierarchy();
}

bool Behaviour::isLiveAndEnabled() const { return isActiveAndEnabled() && !gameObject()->isTemplate(); }

}  // namespace engine
