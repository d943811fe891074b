/*
 * Looks up a wrap mode by its exact, case-sensitive name; an unknown name gives nullopt, which
 * callers can tell apart from Default.
 */
#include "engine/animation/WrapMode.h"

#include <array>
#include <utility>

namespace engine {

std::optional<WrapMode> WrapModeFromName(std::string_view name) {
    // A new mode needs a row here and a larger array size.
    static constexpr std::array<std::pair<std::string_view, WrapMode>, 5> kNames = {{
        {"Default", WrapMode::Default},
        {"Once", WrapMode::Once},
        {"Loop", WrapMode::Loop},
        {"PingPong", WrapMode::PingPong},
        {"ClampForever", WrapMode::ClampForever},
    }};
    for (const auto& [text, mode] : kNames) {
        if (text == name) return mode;
    }
    return std::nullopt;
}

}  // namespace engine
