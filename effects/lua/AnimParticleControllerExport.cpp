/*
 * Gives Lua scripts the model player as one class, split by helper into playback, lookups, effects
 * and variables. Register opens the class, sets its base, delegate and enum, then passes the same
 * LuaClass object through the four helpers, which each add to it. Members whose C++ form suits a
 * script are bound directly; the others go through small lambdas that fix an overload, accept nil
 * or check a pointer.
 */
#include "effects/lua/AnimParticleControllerExport.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/lua/bind/LuaClass.h"
#include "effects/lua/EngineRefs.h"
#include "effects/model/AnimParticleController.h"

using APC = AnimParticleController;

namespace {

// These bind straight to the member functions, so a change to a signature in
// AnimParticleController changes what scripts must pass. Update and OnDestroy are exposed too, so
// a script can drive the player's frame step and teardown itself.
void addPlayback(LuaClass<APC>& cls) {
    cls.Method("PlayAnim", &APC::PlayAnim)
        .Method("CrossFade", &APC::CrossFade)
        .Method("Restart", &APC::Restart)
        .Method("RestartCrossFade", &APC::RestartCrossFade)
        .Method("PlayClipPair", &APC::PlayClipPair)
        .Method("CrossFadeQueued", &APC::CrossFadeQueued)
        .Method("PlayArtifactAnim", &APC::PlayArtifactAnim)
        .Method("UpdateSpeed", &APC::UpdateSpeed)
        .Method("Stop", &APC::Stop)
        .Method("GetPlayState", &APC::GetPlayState)
        .Method("Update", &APC::Update)
        .Method("OnDestroy", &APC::OnDestroy);
}

// A Bone from a script is a number: it takes the lower-case node name of that value.
void addLookups(LuaClass<APC>& cls) {
    // GetBoneTransform is registered twice under one name, once for a number and once for a
    // string; the lambdas pick the C++ overload. CheckShow takes a shared pointer because a script
    // may pass nil, which yields false instead of being dereferenced.
    cls.Method("GetBoneTransform", [](APC& m, int bone) { return m.GetBoneTransform(bone); })
        .Method("GetBoneTransform", [](APC& m, std::string_view name) { return m.GetBoneTransform(name); })
        .Method("GetArtifactBoneTransform", [](APC& m, std::string_view name) { return m.GetArtifactBoneTransform(name); })
        .Method("GetClipParticle", [](APC& m, std::string_view name) { return m.GetClipParticle(name); })
        .Method("CheckShow", [](APC& m, const std::shared_ptr<ClipPair>& pair) { return pair && m.CheckShow(*pair); });
}

void addEffects(LuaClass<APC>& cls) {
    // The default lets a script leave out LoadParticles' game object, which then arrives as null.
    // SetMaterialColor takes an optional, so a nil colour reaches the controller as "no colour"
    // and not as some colour value.
    cls.Method("LoadParticles", &APC::LoadParticles, LuaDefaults(static_cast<engine::GameObject*>(nullptr)))
        .Method("AttachDisplayParticle", &APC::AttachDisplayParticle)
        .Method("UpdateDisplayParticle", &APC::UpdateDisplayParticle)
        .Method("SetMaterialPropertyBlocks", &APC::SetMaterialPropertyBlocks)
        .Method("SetMaterialFloat", [](APC& m, std::string_view key, float value) { m.SetMaterialFloat(key, value); })
        .Method("SetMaterialVector4",
                [](APC& m, std::string_view key, const engine::Vector4& value) { m.SetMaterialVector4(key, value); })
        .Method("SetMaterialColor",
                [](APC& m, std::string_view key, std::optional<engine::Color> color) { m.SetMaterialColor(key, color); })
        .Method("SetMaterialInt", [](APC& m, std::string_view key, int number) { m.SetMaterialInt(key, number); });
}

// Some script names differ from the members behind them: AnimIdx, AudioMode and Speed write
// m_animIdx, m_audioMode and m_speed directly, without running a setter such as SetAudioMode.
void addVariables(LuaClass<APC>& cls) {
    cls.Field("audioVolumePercent", &APC::audioVolumePercent)
        .Field("clips", &APC::clips)
        .Field("displayParticles", &APC::displayParticles)
        .Field("onAnimEnd", &APC::onAnimEnd)
        .Field("artifactID", &APC::artifactID)
        .Field("AnimIdx", &APC::m_animIdx)
        .Field("AudioMode", &APC::m_audioMode)
        .Field("Speed", &APC::m_speed)
        .Method("SetAudioMode", &APC::SetAudioMode);
    // Engine object references go through the enginerefs helpers instead of Field: One for a
    // single reference, List for a vector of them.
    enginerefs::One(cls, "anime", &APC::anime);
    enginerefs::List(cls, "bones", &APC::bones);
    enginerefs::List(cls, "artifacts", &APC::artifacts);
}

}  // namespace

void AnimParticleControllerExport::Register(lua_State* L) {
    LuaClass<APC> cls(L, kName);
    cls.Base<engine::Behaviour>()
        .Delegate("AnimationDelegate")
        .Enum<APC::AudioModeEnum>("AudioModeEnum",
                                  {{"Mute", APC::AudioModeEnum::Mute}, {"Normal", APC::AudioModeEnum::Normal}});
    addPlayback(cls);
    addLookups(cls);
    addEffects(cls);
    addVariables(cls);
}
