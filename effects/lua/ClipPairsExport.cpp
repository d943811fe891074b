/*
 * Exposes to Lua the timed pairs that start a clip's particles and sounds, together with their
 * play states. ClipPair is the shared base: ParticleDelayPair and AudioPair add their own fields
 * to it, while ClipParticlePair holds the lists for one clip. Objects a script makes with New are
 * shared pointers, so the script and the C++ lists can own them jointly.
 */
#include "effects/lua/ClipPairsExport.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lua/bind/LuaClass.h"
#include "effects/lua/EngineRefs.h"
#include "effects/model/AnimParticleController.h"
#include "effects/model/ClipParticlePair.h"

namespace {

// The lists hold shared pointers, matching what the New functions return.
template <class T>
using Shared = std::vector<std::shared_ptr<T>>;

void registerPairs(lua_State* L) {
    // Kept in a named variable, unlike the classes below, because enginerefs::One needs the class
    // object to add the Apc reference.
    LuaClass<ClipPair> pair(L, "ClipPair");
    pair.Method("Play", &ClipPair::Play)
        .Method("Stop", &ClipPair::Stop)
        .Method("UpdateSpeed", &ClipPair::UpdateSpeed)
        .Method("SetParams", &ClipPair::SetParams)
        .Field("path", &ClipPair::path)
        .Field("delayDuration", &ClipPair::delayDuration)
        .Field("artifactID", &ClipPair::artifactID)
        .Field("DelayTimer", &ClipPair::delayTimer)
        .Field("PlayState", &ClipPair::playState);
    enginerefs::One(pair, "Apc", &ClipPair::Apc);
    // Comes after ClipPair, which it names as its base. particleConfig is a reference inside, so
    // the getter hands out the raw pointer and the setter assigns one back; a script never sees
    // the reference itself.
    LuaClass<ParticleDelayPair>(L, "ParticleDelayPair")
        .Base<ClipPair>()
        .Static("New", [] { return std::make_shared<ParticleDelayPair>(); })
        .Method("SetQuality", [](ParticleDelayPair& p, std::string_view quality) { p.SetQuality(quality); })
        .Property("particleConfig", [](ParticleDelayPair& p) { return p.particleConfig.get(); },
                  [](ParticleDelayPair& p, ParticleController* controller) { p.particleConfig = controller; })
        .Field("clipParticlePath", &ParticleDelayPair::clipParticlePath);
    LuaClass<AudioPair>(L, "AudioPair")
        .Base<ClipPair>()
        .Static("New", [] { return std::make_shared<AudioPair>(); })
        .Field("priority", &AudioPair::priority)
        .Field("volume", &AudioPair::volume)
        .Field("loop", &AudioPair::loop)
        .Field("delaySecond", &AudioPair::delaySecond)
        .Field("type", &AudioPair::type);
}

void registerClipPair(lua_State* L) {
    using CPP = ClipParticlePair;
    // New needs the clip name, unlike the pairs above, which start from their defaults. SetAudios
    // takes an optional list so that nil works as an empty one: SetAudios(nil) calls the C++
    // method with zero infos.
    LuaClass<CPP>(L, "ClipParticlePair")
        .Static("New", [](const std::string& clip) { return std::make_shared<CPP>(clip); })
        .Method("SetAudios",
                [](CPP& p, const std::optional<Shared<ClipInfo>>& infos) { p.SetAudios(infos.value_or(Shared<ClipInfo>{})); })
        .Method("UpdateSpeed", &CPP::UpdateSpeed)
        .Method("Update", &CPP::Update)
        .Method("Stop", &CPP::Stop)
        .Method("SetParams", &CPP::SetParams)
        .Method("SetParamsPairs",
                [](CPP& p, const std::optional<Shared<ParticleDelayPair>>& pairs, AnimParticleController* apc) {
                    // Nil pairs become an empty list, but apc is passed on as it came, null
                    // included.
                    p.SetParamsPairs(pairs.value_or(Shared<ParticleDelayPair>{}), apc);
                })
        .Method("WaitToPlay", &CPP::WaitToPlay)
        .Field("clip", &CPP::clip)
        .Field("particles", &CPP::particles)
        .Field("audios", &CPP::audios)
        .Field("audioClip", &CPP::audioClip)
        .Field("delayAudioTimer", &CPP::delayAudioTimer)
        .Property("Apc", [](CPP& p) { return p.m_apc.get(); }, [](CPP& p, AnimParticleController* apc) { p.m_apc = apc; });
}

}  // namespace

void ClipPairsExport::Register(lua_State* L) {
    // Scripts get the states by name, so they need not rely on the enum's numeric values when they
    // read or set a pair's PlayState field.
    LuaEnum<PlayState>(L, "PlayState",
                       {{"STOP", PlayState::STOP},
                        {"PLAYING", PlayState::PLAYING},
                        {"PAUSE", PlayState::PAUSE},
                        {"WAITING", PlayState::WAITING}});
    registerPairs(L);
    registerClipPair(L);
}
