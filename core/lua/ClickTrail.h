#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One recorded click of the player. `clickType` is "scene" for a 3D object, "window" for a UI
// window (which may also carry the scene name), and empty when neither was given.
struct ClickNameInfo {
    std::string name;
    float time = 0;
    std::string sceneName;
    std::string moduleName;
    std::string clickType;
};

// The trail, oldest first.
struct ClickNameInfoList {
    std::vector<ClickNameInfo> clickNameArr;
};

// The most recent clicks, kept for the scripts (for example to attach them to error reports).
class ClickTrail {
public:
    static ClickNameInfo MakeClick(const std::string& name, float time, const std::optional<std::string>& sceneName,
                                   const std::optional<std::string>& moduleName);
    // Appends the click; over `limit`, only the oldest entry goes, so a lowered limit shortens
    // the trail by one entry per new click.
    static void Record(ClickNameInfoList& list, ClickNameInfo click, int limit);

    static nlohmann::ordered_json ToJson(const ClickNameInfoList& list);
    static std::string ToJsonText(const ClickNameInfoList& list);
};
