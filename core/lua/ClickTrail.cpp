#include "core/lua/ClickTrail.h"

#include <charconv>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "core/JsonUtils.h"

namespace {

// The shortest text that reads back as the same float, so 0.1f is written 0.1 and not as the
// double it widens to.
double asWritten(float value) {
    char text[32];
    const auto [end, error] = std::to_chars(std::begin(text), std::end(text) - 1, value);
    if (error != std::errc()) return value;
    *end = '\0';
    return std::strtod(text, nullptr);
}

nlohmann::ordered_json clickJson(const ClickNameInfo& click) {
    nlohmann::ordered_json node = nlohmann::ordered_json::object();
    node["name"] = click.name;
    node["time"] = asWritten(click.time);
    node["sceneName"] = click.sceneName;
    node["moduleName"] = click.moduleName;
    node["clickType"] = click.clickType;
    return node;
}

}  // namespace

// A name that is absent (nil) is not the empty string: it sets the kind, and is written as empty.
ClickNameInfo ClickTrail::MakeClick(const std::string& name, float time, const std::optional<std::string>& sceneName,
                                    const std::optional<std::string>& moduleName) {
    ClickNameInfo click;
    click.name = name;
    click.time = time;
    if (sceneName != "") {
        click.sceneName = sceneName.value_or("");
        click.clickType = "scene";
    }
    if (moduleName != "") {
        click.moduleName = moduleName.value_or("");
        click.clickType = "window";
    }
    return click;
}

void ClickTrail::Record(ClickNameInfoList& list, ClickNameInfo click, int limit) {
    std::vector<ClickNameInfo>& clicks = list.clickNameArr;
    clicks.push_back(std::move(click));
    if (static_cast<long long>(clicks.size()) > limit) clicks.erase(clicks.begin());
}

nlohmann::ordered_json ClickTrail::ToJson(const ClickNameInfoList& list) {
    nlohmann::ordered_json clicks = nlohmann::ordered_json::array();
    for (const ClickNameInfo& click : list.clickNameArr) clicks.push_back(clickJson(click));
    nlohmann::ordered_json node = nlohmann::ordered_json::object();
    node["clickNameArr"] = std::move(clicks);
    return node;
}

std::string ClickTrail::ToJsonText(const ClickNameInfoList& list) { return JsonUtils::Encode(ToJson(list)); }
