/*
 * Makes the effect player scriptable from Lua by filling one class object in steps. Register puts
 * three enums in place, opens the class, names its base and two delegate types, then hands the
 * same LuaClass object by reference to addPlayback for the calls and to addVariables for the data.
 * No effect logic lives here: the bindings point at the component's own members, with thin lambdas
 * where the argument types are spelled out.
 */
#include "effects/lua/ParticleControllerExport.h"

#include <memory>
#include <string_view>

#include "core/lua/bind/LuaClass.h"
#include "effects/lua/EngineRefs.h"
#include "effects/playback/ParticleController.h"

using PC = ParticleController;

namespace {

// The script name in each entry is a separate string that has to be kept equal to the enumerator
// by hand, including its mixed case: "Root" but "chest". An enumerator added in C++ stays unknown
// to scripts until it gets an entry here.
void registerEnums(lua_State* L) {
    LuaEnum<Bone>(L, "Bone",
                  {{"None", Bone::None},         {"Root", Bone::Root},           {"chest", Bone::chest},
                   {"lefthand", Bone::lefthand}, {"righthand", Bone::righthand}, {"foot", Bone::foot},
                   {"weapon", Bone::weapon},     {"leftweapon", Bone::leftweapon}, {"rightweapon", Bone::rightweapon},
                   {"lefteye", Bone::lefteye},   {"righteye", Bone::righteye},   {"head", Bone::head},
                   {"HeroRoot", Bone::HeroRoot}, {"artifact", Bone::artifact},   {"waist", Bone::waist}});
    LuaEnum<RotationEnum>(L, "RotationEnum",
                          {{"FollowBone", RotationEnum::FollowBone},
                           {"FollowRoot", RotationEnum::FollowRoot},
                           {"None", RotationEnum::None}});
    LuaEnum<DisplayMode>(L, "DisplayMode",
                         {{"Display", DisplayMode::Display},
                          {"Battle", DisplayMode::Battle},
                          {"Both", DisplayMode::Both},
                          {"None", DisplayMode::None}});
}

void addPlayback(LuaClass<PC>& cls) {
    // The lambdas fix one signature for scripts, so a later overload of SetQuality, say, would not
    // make the binding ambiguous as a bare member pointer would. Their string_view arguments do
    // not own the text, so a method that keeps a name beyond the call must copy it. The two
    // callback methods carry a default-constructed delegate as their default argument and must
    // therefore cope with one.
    cls.Method("Restart", &PC::Restart)
        .Method("InitState", &PC::InitState)
        .Method("PlayParticle", &PC::PlayParticle)
        .Method("Play", &PC::Play)
        .Method("Pause", &PC::Pause)
        .Method("Stop", &PC::Stop)
        .Method("UpdateSpeed", &PC::UpdateSpeed)
        .Method("PlayAnimationReverse", &PC::PlayAnimationReverse)
        .Method("AdaptAnimationSpeed", &PC::AdaptAnimationSpeed)
        .Method("trailDelayCallback", &PC::trailDelayCallback, LuaDefaults(PC::Delegate()))
        .Method("PlayEndAnimation", &PC::PlayEndAnimation, LuaDefaults(PC::EndAnimDelegate()))
        .Method("PlayEndAnimationAndStop", &PC::PlayEndAnimationAndStop)
        .Method("getEndAnimationLength", &PC::getEndAnimationLength)
        .Method("PlaySound", &PC::PlaySound)
        .Method("PauseSound", &PC::PauseSound)
        .Method("ResumeSound", &PC::ResumeSound)
        .Method("StopSound", &PC::StopSound)
        .Property("AudioInfo", &PC::AudioInfo, &PC::SetAudioInfo)
        .Method("FadeOut", &PC::FadeOut)
        .Method("SetMaterialFloat", [](PC& c, std::string_view key, float value) { c.SetMaterialFloat(key, value); })
        .Method("AttachOnBone", &PC::AttachOnBone)
        .Method("GetTransform", [](PC& c, std::string_view name) { return c.GetTransform(name); })
        .Method("Eluer", &PC::Eluer)
        .Method("SetQuality", [](PC& c, std::string_view quality) { c.SetQuality(quality); })
        .Method("IsHideInAction", [](PC& c, std::string_view clip) { return c.IsHideInAction(clip); })
        .Method("ClearTrails", &PC::ClearTrails)
        .Method("ResetRoundParticlePosition", &PC::ResetRoundParticlePosition)
        .Method("LateUpdate", &PC::LateUpdate);
}

void addVariables(LuaClass<PC>& cls) {
    // Fields are bound to the data members themselves, so a script's write runs no setter and
    // anything derived from the value has to be worked out later by the component.
    cls.Field("endAnimComplete", &PC::endAnimComplete).Field("mComplete", &PC::mComplete);
    // References to engine objects go through the enginerefs helpers, List for a vector and One
    // for a single reference. These are free functions taking the class, which is why the chain of
    // calls is broken here and resumes below.
    enginerefs::List(cls, "particles", &PC::particles);
    enginerefs::List(cls, "animations", &PC::animations);
    enginerefs::List(cls, "tweeners", &PC::tweeners);
    enginerefs::List(cls, "low", &PC::low);
    enginerefs::List(cls, "high", &PC::high);
    enginerefs::List(cls, "full", &PC::full);
    enginerefs::One(cls, "startBone", &PC::startBone);
    enginerefs::One(cls, "endBone", &PC::endBone);
    enginerefs::One(cls, "roundParticle", &PC::roundParticle);
    enginerefs::List(cls, "needHide", &PC::needHide);
    cls.Field("roundSpeed", &PC::roundSpeed)
        .Field("attachBone", &PC::attachBone)
        .Field("extraBone", &PC::extraBone)
        .Field("followRotation", &PC::followRotation)
        .Field("rotationEnum", &PC::rotationEnum)
        .Field("followPosition", &PC::followPosition)
        .Field("followHeroScale", &PC::followHeroScale)
        .Field("displayMode", &PC::displayMode)
        .Field("hideInAction", &PC::hideInAction)
        .Field("artifactID", &PC::artifactID)
        .Field("delayTime", &PC::delayTime)
        .Field("trailDelay", &PC::trailDelay)
        .Field("endAnimation", &PC::endAnimation);
}

}  // namespace

void ParticleControllerExport::Register(lua_State* L) {
    registerEnums(L);
    // A named object is needed because both helpers below go on adding to this same registration.
    LuaClass<PC> cls(L, kName);
    cls.Base<engine::Behaviour>().Delegate("Delegate").Delegate("EndAnimDelegate");
    addPlayback(cls);
    addVariables(cls);
}
