#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/ScriptBehaviour.h"

// One flipbook clip of the scene's sprite player: its frames by sprite name in a multi-page
// atlas object, its rate, mirroring, looping, and named events on some frames.
class Sprite2DAnimation : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(Sprite2DAnimation)
public:
    struct FrameEvent {
        int frame = 0;
        std::string name;
    };

    std::string atlas;
    std::vector<std::string> sprites;
    int frame = 20;
    bool flip = false;
    bool loop = true;
    std::map<int, std::string> frame2Event;
    // Absent and empty differ only to the scripts: neither has events.
    std::optional<std::vector<FrameEvent>> frameEvents;

    // The event of a frame, or none; a later record for the same frame wins.
    std::optional<std::string> GetFrameEventName(int frameIndex);
    bool HasFrameEvent() const { return frameEvents && !frameEvents->empty(); }

    engine::Component* CloneOnto(engine::GameObject& target) const override;

private:
    bool eventsIndexed_ = false;
};
