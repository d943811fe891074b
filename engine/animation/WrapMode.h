#pragma once
#include <optional>
#include <string_view>

namespace engine {

// What a clip does at its end. Default defers to the clip, then to the component; a clip that
// resolves to Default plays once.
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

// "Default", "Once", "Loop", "PingPong", "ClampForever"; empty for any other name.
std::optional<WrapMode> WrapModeFromName(std::string_view name);

}  // namespace engine
