#pragma once
#include <lua.hpp>

// AudioManager with the enums of its requests, AudioPriority and SoundType.
class AudioManagerExport {
public:
    static constexpr const char* kName = "AudioManager";
    static void Register(lua_State* L);
};
