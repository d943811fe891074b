#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/scene/ScriptBehaviour.h"

// The receiver of animation-clip events (and of the flipbook player's frame events): each
// event's name goes to the script callback.
class LuaAnimationEvent : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(LuaAnimationEvent)
public:
    using StringDelegate = std::function<void(const std::string& name)>;

    // Scripts may only set the callback.
    void setCallback(StringDelegate callback) { mCallback = std::move(callback); }
    // Called through a copy: the callback may replace itself while it runs.
    void AnimationEvent(const std::string& name) {
        const StringDelegate callback = mCallback;
        if (callback) callback(name);
    }

    void OnDestroy() override { mCallback = nullptr; }

private:
    StringDelegate mCallback;
};
