#include "core/lua/LuaAnimationEvent.h"

// Called through a copy: the callback may replace itself while it runs.
void LuaAnimationEvent::AnimationEvent(const std::string& name) {
    const StringDelegate callback = mCallback;
    if (callback) callback(name);
}
