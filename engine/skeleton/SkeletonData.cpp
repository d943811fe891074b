/*
 * Turns skeleton JSON into the bone, slot, event and animation lists, and looks entries up by
 * name. Each list has a reader that goes through the same helpers, so a wrong type ends in one
 * kind of exception that names the field. Events must be read before animations, because animation
 * keys hold pointers to the event definitions. Nothing is returned from a failed read: the
 * half-filled data is dropped as the exception leaves ReadJson.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine::skeleton {

namespace {

using nlohmann::json;

// A linear search that returns a pointer into the vector, so the result is valid only until the
// list is changed. Of equal names the first is found.
template <typename T>
const T* findNamed(const std::vector<T>& list, const std::string& name) {
    for (const T& item : list) {
        if (item.name == name) return &item;
    }
    return nullptr;
}

[[noreturn]] void reject(const std::string& what) { throw std::invalid_argument("skeleton data: bad " + what); }

// Finds a top-level or nested list. A missing key counts as empty, while a present one of another
// kind is rejected, null included. Callers pass array or object as the kind.
const json& section(const json& root, const char* key, json::value_t kind) {
    // Static, because the function returns a reference that the caller's loop goes on using after
    // the return.
    static const json emptyArray = json::array();
    static const json emptyObject = json::object();
    const auto found = root.find(key);
    if (found == root.end()) return kind == json::value_t::array ? emptyArray : emptyObject;
    if (found->type() != kind) reject(key);
    return *found;
}

// A missing key gives the fallback, but a present value that does not convert is an error, not a
// fallback. The JSON library converts between number types, so 2.7 read as an int becomes 2
// without an exception.
template <typename T>
T field(const json& item, const char* key, T fallback, const char* where) {
    const auto found = item.find(key);
    if (found == item.end()) return fallback;
    try {
        return found->get<T>();
    } catch (const json::exception&) {
        // Replaces the library's exception with one that names the place, such as "bones.scaleX".
        reject(std::string(where) + "." + key);
    }
}

std::string requiredName(const json& item, const char* where) {
    // This check comes first so that the field reads that follow in the callers work on an object.
    if (!item.is_object()) reject(where);
    // A missing name and an empty one both end up empty here, so one test rejects both.
    std::string name = field<std::string>(item, "name", "", where);
    if (name.empty()) reject(std::string(where) + ".name");
    return name;
}

void readBones(const json& root, SkeletonData& data) {
    for (const json& item : section(root, "bones", json::value_t::array)) {
        BoneData bone;
        bone.name = requiredName(item, "bones");
        bone.parent = field<std::string>(item, "parent", "", "bones");
        bone.x = field<float>(item, "x", 0, "bones");
        bone.y = field<float>(item, "y", 0, "bones");
        bone.rotation = field<float>(item, "rotation", 0, "bones");
        // Scale falls back to 1, since 0 would collapse the bone; position and rotation fall back
        // to 0.
        bone.scaleX = field<float>(item, "scaleX", 1, "bones");
        bone.scaleY = field<float>(item, "scaleY", 1, "bones");
        data.bones.push_back(std::move(bone));
    }
}

void readSlots(const json& root, SkeletonData& data) {
    for (const json& item : section(root, "slots", json::value_t::array)) {
        SlotData slot;
        slot.name = requiredName(item, "slots");
        slot.bone = field<std::string>(item, "bone", "", "slots");
        slot.attachment = field<std::string>(item, "attachment", "", "slots");
        data.slots.push_back(std::move(slot));
    }
}

void readEvents(const json& root, SkeletonData& data) {
    // The name is the object's key, so it is not read through requiredName. The library's default
    // object type iterates in key order, so the list is sorted by name, not in file order.
    for (const auto& [name, item] : section(root, "events", json::value_t::object).items()) {
        if (!item.is_object()) reject("events." + name);
        auto event = std::make_unique<EventData>();
        event->name = name;
        event->intValue = field<int>(item, "int", 0, "events");
        event->floatValue = field<float>(item, "float", 0, "events");
        event->stringValue = field<std::string>(item, "string", "", "events");
        data.events.push_back(std::move(event));
    }
}

void readAnimations(const json& root, SkeletonData& data) {
    for (const auto& [name, item] : section(root, "animations", json::value_t::object).items()) {
        if (!item.is_object()) reject("animations." + name);
        Animation animation;
        animation.name = name;
        animation.duration = field<float>(item, "duration", 0, "animations");
        if (animation.duration < 0) reject("animations." + name + ".duration");
        for (const json& key : section(item, "events", json::value_t::array)) {
            const std::string eventName = requiredName(key, "animations.events");
            // Resolves the name to a pointer once, while reading. Each definition is a separate
            // heap object, so the pointer stays good when the vector around it grows or moves.
            const EventData* event = data.FindEvent(eventName);
            if (event == nullptr) reject("animations." + name + ".events: unknown event " + eventName);
            animation.events.push_back({field<float>(key, "time", 0, "animations.events"), event});
        }
        // Keys may come in any order in the text. The stable sort keeps keys of equal time in
        // their written order: times 1, 0, 1 become 0 and then the two 1s as they stood.
        std::stable_sort(animation.events.begin(), animation.events.end(),
                         [](const EventKey& l, const EventKey& r) { return l.time < r.time; });
        data.animations.push_back(std::move(animation));
    }
}

}  // namespace

const BoneData* SkeletonData::FindBone(const std::string& name) const { return findNamed(bones, name); }
const SlotData* SkeletonData::FindSlot(const std::string& name) const { return findNamed(slots, name); }
const Animation* SkeletonData::FindAnimation(const std::string& name) const { return findNamed(animations, name); }

const EventData* SkeletonData::FindEvent(const std::string& name) const {
    for (const auto& event : events) {
        if (event->name == name) return event.get();
    }
    return nullptr;
}

std::shared_ptr<SkeletonData> SkeletonData::ReadJson(const std::string& text) {
    // With exceptions switched off, a syntax error gives a discarded value. That is not an object
    // either, so the next test covers both bad syntax and a wrong top-level type.
    const json root = json::parse(text, nullptr, false);
    if (!root.is_object()) reject("document (not a JSON object)");
    auto data = std::make_shared<SkeletonData>();
    readBones(root, *data);
    readSlots(root, *data);
    readEvents(root, *data);
    readAnimations(root, *data);
    return data;
}

}  // namespace engine::skeleton
