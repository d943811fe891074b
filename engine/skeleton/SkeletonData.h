#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine::skeleton {

struct BoneData {
    std::string name;
    std::string parent;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    std::string bone;
    std::string attachment;  // the image shown in the setup pose; empty for none
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One key of an animation's event timeline.
struct EventKey {
    float time = 0;
    const EventData* data = nullptr;
};

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<EventKey> events;  // sorted by time
};

// The setup of a skeleton: its bones, slots, event definitions and animations.
class SkeletonData {
public:
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<Animation> animations;

    const BoneData* FindBone(const std::string& name) const;
    const SlotData* FindSlot(const std::string& name) const;
    const EventData* FindEvent(const std::string& name) const;
    const Animation* FindAnimation(const std::string& name) const;

    // Reads our skeleton format:
    // {"bones": [{"name", "parent"?, "x"?, ...}], "slots": [{"name", "bone", "attachment"?}],
    //  "events": {"name": {"int"?, "float"?, "string"?}},
    //  "animations": {"name": {"duration", "events"?: [{"time", "name"}]}}}
    // Throws std::invalid_argument naming the bad field.
    static std::shared_ptr<SkeletonData> ReadJson(const std::string& text);
};

}  // namespace engine::skeleton
