#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/ScriptBehaviour.h"

// The receiver of animation-clip events (and of the flipbook player's frame events): each
// event's name goes to the script callback.
class LuaAnimationEvent : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(LuaAnimationEvent)
public:
    using StringDelegate = std::function<void(const std::string& name)>;

    // Scripts may only set the callback.
    void setCallback(StringDelegate callback) { mCallback = std::move(callback); }
    void AnimationEvent(const std::string& name);

    void OnDestroy() override { mCallback = nullptr; }

private:
    StringDelegate mCallback;
};
