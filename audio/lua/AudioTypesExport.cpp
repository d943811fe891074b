/*
 * Describes the engine's audio objects to scripts. Register binds the classes, clips on top of
 * Object and sources and listeners on top of Behaviour, and ListComponentTypes enters the two
 * component types under the same names as their classes.
 */
#include "audio/lua/AudioTypesExport.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace e = engine;

void AudioTypesExport::Register(lua_State* L) {
    // length has no setter, and neither has isPlaying below, so scripts can read them but not
    // assign them.
    LuaClass<e::AudioClip>(L, "AudioClip").Base<e::Object>().Property("length", &e::AudioClip::length);
    LuaClass<e::AudioSource>(L, "AudioSource")
        .Base<e::Behaviour>()
        .Property("clip", &e::AudioSource::clip, &e::AudioSource::setClip)
        .Property("isPlaying", &e::AudioSource::isPlaying)
        .Property("time", &e::AudioSource::time, &e::AudioSource::setTime)
        .Property("loop", &e::AudioSource::loop, &e::AudioSource::setLoop)
        .Property("volume", &e::AudioSource::volume, &e::AudioSource::setVolume)
        .Property("pitch", &e::AudioSource::pitch, &e::AudioSource::setPitch)
        .Property("spatialBlend", &e::AudioSource::spatialBlend, &e::AudioSource::setSpatialBlend)
        .Method("Play", &e::AudioSource::Play)
        .Method("PlayDelayed", &e::AudioSource::PlayDelayed)
        .Method("Stop", &e::AudioSource::Stop)
        .Method("Pause", &e::AudioSource::Pause)
        .Method("UnPause", &e::AudioSource::UnPause);
    LuaClass<e::AudioListener>(L, "AudioListener").Base<e::Behaviour>();
}

// AudioClip is left out because it is based on Object and is not a component.
void AudioTypesExport::ListComponentTypes() {
    ComponentTypes::Add<e::AudioSource>("AudioSource");
    ComponentTypes::AddFindOnly<e::AudioListener>("AudioListener");
}
