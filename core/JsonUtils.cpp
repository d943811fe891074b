/*
 * Parses and prints JSON, turning parse exceptions into a log entry.
 */
#include "core/JsonUtils.h"

#include "core/VQRLog.h"

nlohmann::ordered_json JsonUtils::Decode(std::string_view text) {
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& error) {
        VQRLog::Error("JsonUtils", "Decode failed: {0}", error.what());
        return nullptr;
    }
}

std::string JsonUtils::Encode(const nlohmann::ordered_json& node) {
    // An indent of -1 prints everything on one line; false leaves non-ASCII characters unescaped.
    return node.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
