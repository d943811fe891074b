#pragma once
#include "engine/scene/Component.h"

namespace engine {

// A component that can be switched on and off on its own.
class Behaviour : public Component {
    ENGINE_COMPONENT_TYPE(Behaviour)
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    virtual void HandleEnabledChanged(bool /*enabledNow*/) {}

private:
    bool enabled_ = true;
};

}  // namespace engine
