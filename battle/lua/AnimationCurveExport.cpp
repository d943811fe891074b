/*
 * Gives scripts the Keyframe and AnimationCurve classes. Lists of shared keys from Lua are turned
 * into plain key values for a curve, and a curve's keys are wrapped again one by one when a script
 * reads them. Both directions copy, so neither side sees later changes made by the other.
 */
#include "battle/lua/AnimationCurveExport.h"

#include <memory>
#include <optional>
#include <vector>

#include "core/lua/bind/LuaClass.h"
#include "engine/animation/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

using KeyList = std::vector<std::shared_ptr<Keyframe>>;

// A missing list gives a curve with no keys, and null entries are dropped, so the curve may hold
// fewer keys than the list had entries.
std::shared_ptr<AnimationCurve> curveOf(const std::optional<KeyList>& keys) {
    std::vector<Keyframe> values;
    for (const auto& key : keys.value_or(KeyList{})) {
        if (key) values.push_back(*key);
    }
    return std::make_shared<AnimationCurve>(std::move(values));
}

// Each read allocates new Keyframe objects; writing to one of them leaves the curve unchanged.
KeyList keysOf(const AnimationCurve& curve) {
    KeyList keys;
    for (const Keyframe& key : curve.keys()) keys.push_back(std::make_shared<Keyframe>(key));
    return keys;
}

}  // namespace

// Keys cross as copies: a curve is changed by building another and assigning it.
void AnimationCurveExport::Register(lua_State* L) {
    LuaClass<Keyframe>(L, "Keyframe")
        .Static(
            "New",
            [](float time, float value, float inTangent, float outTangent) {
                return std::make_shared<Keyframe>(Keyframe{time, value, inTangent, outTangent});
            },
            LuaDefaults(0.0f, 0.0f))
        .Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
    // Both keys and length are registered with a getter alone.
    LuaClass<AnimationCurve>(L, "AnimationCurve")
        .Static("New", [](std::optional<KeyList> keys) { return curveOf(keys); })
        .Static("Linear",
                [](float timeStart, float valueStart, float timeEnd, float valueEnd) {
                    return std::make_shared<AnimationCurve>(
                        AnimationCurve::Linear(timeStart, valueStart, timeEnd, valueEnd));
                })
        .Static("Constant",
                [](float timeStart, float timeEnd, float value) {
                    return std::make_shared<AnimationCurve>(AnimationCurve::Constant(timeStart, timeEnd, value));
                })
        .Method("Evaluate", &AnimationCurve::Evaluate)
        .Property("keys", [](AnimationCurve& curve) { return keysOf(curve); })
        .Property("length", &AnimationCurve::length);
}
