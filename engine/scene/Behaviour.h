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
    // Active and enabled, and not part of a template: a template's components (a bundle's or a
    // scene's own tree) sit in the live lists too, but only their copies take part in a frame.
    bool isLiveAndEnabled() const;

protected:
    virtual void HandleEnabledChanged(bool /*enabledNow*/) {}

private:
    bool enabled_ = true;
};

}  // namespace engine
