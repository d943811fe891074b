/*
 * Exposes the engine's particle, animation and trail types to Lua, as far as effect scripts use
 * them. Particle system switches live in nested modules in C++; here they appear flattened as
 * properties and methods of the system itself. Component, Behaviour and Renderer are named as
 * bases but not registered here.
 */
#include "effects/lua/EffectEngineTypesExport.h"

#include <memory>
#include <optional>
#include <string_view>

#include "core/lua/bind/LuaClass.h"
#include "effects/components/ParticleExt.h"
#include "effects/model/AnimationInit.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace e = engine;

namespace {

void registerParticles(lua_State* L) {
    // Play, Pause and Clear include the children unless told otherwise. Stop does the same through
    // an optional, so an omitted or nil argument counts as true and only an explicit false stops
    // the system alone. Loop and loop differ only in case: the method writes main.loop and the
    // property reads it, so after Loop(false) the property gives false. The same split holds for
    // SetParticleCustomData and useCustomData, while simulationSpeed can be assigned directly.
    LuaClass<e::ParticleSystem>(L, "ParticleSystem")
        .Base<e::Component>()
        .Method("Play", &e::ParticleSystem::Play, LuaDefaults(true))
        .Method("Pause", &e::ParticleSystem::Pause, LuaDefaults(true))
        .Method("Stop", [](e::ParticleSystem& ps, std::optional<bool> withChildren) { ps.Stop(withChildren.value_or(true)); })
        .Method("Clear", &e::ParticleSystem::Clear, LuaDefaults(true))
        .Method("Emit", &e::ParticleSystem::Emit)
        .Method("Loop", &ParticleSystemExt::Loop)
        .Method("SetParticleCustomData", &ParticleSystemExt::SetParticleCustomData)
        .Property("isPlaying", &e::ParticleSystem::isPlaying)
        .Property("isPaused", &e::ParticleSystem::isPaused)
        .Property("isStopped", &e::ParticleSystem::isStopped)
        .Property("time", &e::ParticleSystem::time)
        .Property("particleCount", &e::ParticleSystem::particleCount)
        .Property("duration", [](e::ParticleSystem& ps) { return ps.main.duration; })
        .Property("loop", [](e::ParticleSystem& ps) { return ps.main.loop; })
        .Property("useCustomData", [](e::ParticleSystem& ps) { return ps.customData.enabled; })
        .Property("simulationSpeed", [](e::ParticleSystem& ps) { return ps.main.simulationSpeed; },
                  [](e::ParticleSystem& ps, float speed) { ps.main.simulationSpeed = speed; });
}

void registerClips(lua_State* L) {
    // time, speed, weight and enabled are plain fields, written without a check. normalizedTime
    // goes through its accessors, since it is not stored as a bound field.
    LuaClass<e::AnimationState>(L, "AnimationState")
        .Property("name", &e::AnimationState::name)
        .Property("clip", &e::AnimationState::clip)
        .Property("length", &e::AnimationState::length)
        .Field("time", &e::AnimationState::time)
        .Field("speed", &e::AnimationState::speed)
        .Field("weight", &e::AnimationState::weight)
        .Field("enabled", &e::AnimationState::enabled)
        .Property("normalizedTime", &e::AnimationState::normalizedTime, &e::AnimationState::setNormalizedTime);
    // Play and Stop each have two forms, with and without a clip name, and the lambdas select the
    // C++ overload. CrossFade without a fade length uses 0.3. GetState is FindState under another
    // name, and InitInEdit is a free function that the lambda makes callable as a method.
    LuaClass<e::Animation>(L, "Animation")
        .Property("clip", &e::Animation::clip, &e::Animation::setClip)
        .Property("isPlaying", &e::Animation::isPlaying)
        .Method("Play", [](e::Animation& a) { return a.Play(); })
        .Method("Play", [](e::Animation& a, std::string_view name) { return a.Play(name); })
        .Method("CrossFade", &e::Animation::CrossFade, LuaDefaults(0.3f))
        .Method("Stop", [](e::Animation& a) { a.Stop(); })
        .Method("Stop", [](e::Animation& a, std::string_view name) { a.Stop(name); })
        .Method("IsPlaying", &e::Animation::IsPlaying)
        .Method("AddClip", &e::Animation::AddClip)
        .Method("GetState", [](e::Animation& a, std::string_view name) { return a.FindState(name); })
        .Property("states", &e::Animation::states)
        .Method("InitInEdit", [](e::Animation& a) { InitInEdit(a); });
    // Of the Animator's own members, only its speed is bound here.
    LuaClass<e::Animator>(L, "Animator").Base<e::Behaviour>().Field("speed", &e::Animator::speed);
}

}  // namespace

void EffectEngineTypesExport::Register(lua_State* L) {
    registerParticles(L);
    registerClips(L);
    // time and emitting can be set from a script, while positionCount is read-only; Clear is the
    // only method bound here for changing the trail's points.
    LuaClass<e::TrailRenderer>(L, "TrailRenderer")
        .Base<e::Renderer>()
        .Field("time", &e::TrailRenderer::time)
        .Field("emitting", &e::TrailRenderer::emitting)
        .Property("positionCount", &e::TrailRenderer::positionCount)
        .Method("Clear", &e::TrailRenderer::Clear);
}
