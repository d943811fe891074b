/*
 * Opens the skeleton animation player to Lua, together with the data records and render components
 * it deals in. Registration has two halves: the definitions a script can read, then SpineAnim with
 * its playback, lookup and appearance calls. Bones, slots and events found through the player pass
 * through copyOf, and events raised during playback are copied as well, so a script holds its own
 * record and not a pointer into the skeleton data.
 */
#include "ui/lua/SpineAnimExport.h"

#include <memory>
#include <string>

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "ui/animation/SpineAnim.h"

namespace {

namespace sk = engine::skeleton;

// Definitions reach the scripts as copies: the skeleton data may be reloaded under them.
template <class T>
std::shared_ptr<T> copyOf(const T* definition) {
    // A null definition stays null instead of being dereferenced, so a lookup that finds nothing
    // gives an empty pointer. Otherwise the caller shares ownership of a new object, and assigning
    // to its fields leaves the skeleton's definition unchanged.
    return definition == nullptr ? nullptr : std::make_shared<T>(*definition);
}

// BoneData, SlotData, EventData and AnimationStateData are bound without a base, unlike the two
// render classes at the end.
void registerDefinitions(lua_State* L) {
    LuaClass<sk::BoneData>(L, "BoneData")
        .Field("name", &sk::BoneData::name)
        .Field("parent", &sk::BoneData::parent)
        .Field("x", &sk::BoneData::x)
        .Field("y", &sk::BoneData::y)
        .Field("rotation", &sk::BoneData::rotation)
        .Field("scaleX", &sk::BoneData::scaleX)
        .Field("scaleY", &sk::BoneData::scaleY);
    LuaClass<sk::SlotData>(L, "SlotData")
        .Field("name", &sk::SlotData::name)
        .Field("bone", &sk::SlotData::bone)
        .Field("attachment", &sk::SlotData::attachment);
    // The payload fields have other names in Lua: a script reads Int, Float and String where the
    // C++ members are intValue, floatValue and stringValue.
    LuaClass<sk::EventData>(L, "EventData")
        .Field("name", &sk::EventData::name)
        .Field("Int", &sk::EventData::intValue)
        .Field("Float", &sk::EventData::floatValue)
        .Field("String", &sk::EventData::stringValue);
    LuaClass<sk::AnimationStateData>(L, "AnimationStateData")
        .Field("defaultMix", &sk::AnimationStateData::defaultMix)
        .Method("SetMix", &sk::AnimationStateData::SetMix)
        .Method("GetMix", &sk::AnimationStateData::GetMix);
    LuaClass<sk::SkeletonGraphic>(L, "SkeletonGraphic")
        .Base<engine::MaskableGraphic>()
        .Field("timeScale", &sk::SkeletonGraphic::timeScale)
        .Field("freeze", &sk::SkeletonGraphic::freeze)
        .Method("SetAlpha", &sk::SkeletonGraphic::SetAlpha);
    LuaClass<sk::SkeletonRenderSeparator>(L, "SkeletonRenderSeparator").Base<engine::Behaviour>();
}

// Most members bind straight to SpineAnim. The lambdas cover the rest: they move listeners in,
// copy definitions, and turn the handles a and b into plain pointers and back. isUseGrayMat tests
// a first, so it reads false when a is empty, while its setter goes directly to setIsUseGrayMat.
void registerPlayer(lua_State* L) {
    LuaClass<SpineAnim>(L, "SpineAnim")
        .Base<engine::Behaviour>()
        .Method("Play", &SpineAnim::Play)
        .Method("PlayAtTime", &SpineAnim::PlayAtTime)
        .Method("PauseAtFrame", &SpineAnim::PauseAtFrame)
        .Method("SetReverse", &SpineAnim::SetReverse)
        .Method("Stop", &SpineAnim::Stop)
        .Method("Pause", &SpineAnim::Pause)
        .Method("Resume", &SpineAnim::Resume)
        .Method("PlayOnTrack", &SpineAnim::PlayOnTrack)
        .Method("AddCompleteListener",
                [](SpineAnim& s, const std::string& name, std::function<void()> f) { s.AddCompleteListener(name, std::move(f)); })
        .Method("AddEvent",
                [](SpineAnim& s, std::function<void(std::shared_ptr<sk::EventData>)> f) {
                    // The listener gets the event by reference, which need not outlive the call.
                    // Copying it into a shared_ptr lets a script keep the record afterwards. The
                    // script's function is moved into the closure, so it lives as long as the
                    // stored listener.
                    s.AddEvent([f = std::move(f)](const sk::EventData& e) { f(std::make_shared<sk::EventData>(e)); });
                })
        .Method("GetSkeletonAnimation", &SpineAnim::GetSkeletonAnimation)
        .Method("GetBone", [](SpineAnim& s, const std::string& n) { return copyOf(s.GetBone(n)); })
        .Method("GetSlot", [](SpineAnim& s, const std::string& n) { return copyOf(s.GetSlot(n)); })
        .Method("FindEvent", [](SpineAnim& s, const std::string& n) { return copyOf(s.FindEvent(n)); })
        .Method("GetAnimationTime", &SpineAnim::GetAnimationTime)
        .Method("HasAnimationName", &SpineAnim::HasAnimationName)
        .Method("ChangeAttachment", &SpineAnim::ChangeAttachment)
        .Method("ChangeRegionAttachmentPosition", &SpineAnim::ChangeRegionAttachmentPosition)
        .Method("SetMaterial", &SpineAnim::SetMaterial)
        .Method("Initialize", &SpineAnim::Initialize)
        .Method("SetAlpha", &SpineAnim::SetAlpha)
        .Property("FillColor", &SpineAnim::FillColor, &SpineAnim::setFillColor)
        .Property("TimeScale", &SpineAnim::TimeScale, &SpineAnim::setTimeScale)
        .Property("isUseGrayMat", [](SpineAnim& s) { return s.a && s.a->isUseGrayMat(); }, &SpineAnim::setIsUseGrayMat)
        .Property("a", [](SpineAnim& s) { return s.a.get(); }, [](SpineAnim& s, sk::SkeletonGraphic* g) { s.a = g; })
        .Property("b", [](SpineAnim& s) { return s.b.get(); },
                  [](SpineAnim& s, sk::SkeletonRenderSeparator* r) { s.b = r; })
        .Field("effName", &SpineAnim::effName);
}

}  // namespace

// The records and render classes are bound ahead of the player whose methods and properties hand
// them out.
void SpineAnimExport::Register(lua_State* L) {
    registerDefinitions(L);
    registerPlayer(L);
}

// Lists the three types bound with an engine base. The plain data records are left out, so a new
// record needs an entry in registerDefinitions alone.
void SpineAnimExport::ListComponentTypes() {
    ComponentTypes::Add<sk::SkeletonGraphic>("SkeletonGraphic");
    ComponentTypes::Add<sk::SkeletonRenderSeparator>("SkeletonRenderSeparator");
    ComponentTypes::Add<SpineAnim>("SpineAnim");
}
