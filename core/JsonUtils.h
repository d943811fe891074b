#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// JSON text to a tree and back; member order is kept as written.
class JsonUtils {
public:
    // Text that does not parse is logged and gives a null node.
    static nlohmann::ordered_json Decode(std::string_view text);
    // Compact text; invalid UTF-8 inside strings is written as U+FFFD rather than failing.
    static std::string Encode(const nlohmann::ordered_json& node);
};
