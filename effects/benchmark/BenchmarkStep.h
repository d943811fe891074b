#pragma once
#include <map>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/FPSCounter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// What the particle benchmarks share: the frame-rate average of the level being measured, the
// decision after a second of it, the counter lookup and the result file.
namespace benchmarkstep {

inline constexpr float kLevelSeconds = 1;
inline constexpr float kSlowestFrameRate = 10;
inline constexpr const char* kCounterPath = "LoadingUI/FPS";

// Folds one frame's reading into the level's running average and adds the frame time; true once
// the level has lasted longer than a second.
bool Measure(float& average, int& frames, float& time, float frameRate, float dt);

inline bool TooSlow(float average) { return average < kSlowestFrameRate; }

// Starts measuring a level: its average, frame count and time from 0 (an earlier entry for the
// level is replaced).
template <class Level>
void BeginLevel(std::map<Level, float>& averages, Level level, int& frames, float& time) {
    time = 0;
    frames = 0;
    averages[level] = 0;
}

// The counter set on the benchmark, else the one on the scene object "LoadingUI/FPS" (kept).
FPSCounter* FindCounter(engine::Ref<FPSCounter>& counter);

// Stops every particle system of the object's tree, switched-off parts included.
void StopSystems(engine::GameObject& object);

// One member per level, its text the level's ("0", "1", "2.5"), its value the average as the
// shortest number that reads back as the same float.
template <class Level>
nlohmann::ordered_json ResultJson(const std::map<Level, float>& averages) {
    nlohmann::ordered_json result = nlohmann::ordered_json::object();
    for (const auto& [level, average] : averages) {
        result[fmt::format("{}", level)] = std::stod(fmt::format("{}", average));
    }
    return result;
}

// Replaces the file of that name ("/particle_test_res.json") in the persistent data folder;
// a failure is logged and answers false.
bool WriteResult(std::string_view fileName, const nlohmann::ordered_json& result);

}  // namespace benchmarkstep
