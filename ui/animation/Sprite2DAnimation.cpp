/*
 * Finds the event name of a frame through a map built on the first request, and copies a clip's
 * settings to another object.
 */
#include "ui/animation/Sprite2DAnimation.h"

#include "engine/scene/GameObject.h"

std::optional<std::string> Sprite2DAnimation::GetFrameEventName(int frameIndex) {
    if (!frameEvents) return std::nullopt;
    // Indexed once: records added to frameEvents afterwards are not seen. A clone starts unindexed
    // and builds its own map.
    if (!eventsIndexed_) {
        for (const FrameEvent& event : *frameEvents) frame2Event[event.frame] = event.name;
        eventsIndexed_ = true;
    }
    const auto found = frame2Event.find(frameIndex);
    if (found == frame2Event.end()) return std::nullopt;
    return found->second;
}

engine::Component* Sprite2DAnimation::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<Sprite2DAnimation>();
    copy->setEnabled(enabled());
    copy->atlas = atlas;
    copy->sprites = sprites;
    copy->frame = frame;
    copy->flip = flip;
    copy->loop = loop;
    copy->frameEvents = frameEvents;
    return copy;
}
