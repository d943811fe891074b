/*
 * Reads single values out of server JSON without failing on a missing key or an unexpected type.
 * Parse yields an object or null, and Text and Int look keys up through one helper that accepts
 * either.
 */
#include "ui/dialogs/DialogJson.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/JsonUtils.h"
#include "core/StringExt.h"

namespace dialogjson {
namespace {

// The pointer refers into info, so it must not outlive it. Null stands for both a missing key and
// a value that is not an object.
const nlohmann::ordered_json* member(const nlohmann::ordered_json& info, const char* key) {
    if (!info.is_object()) return nullptr;
    const auto found = info.find(key);
    return found == info.end() ? nullptr : &*found;
}

int limited(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

nlohmann::ordered_json Parse(std::string_view text) {
    nlohmann::ordered_json info = JsonUtils::Decode(text);
    return info.is_object() ? info : nlohmann::ordered_json();
}

std::string Text(const nlohmann::ordered_json& info, const char* key) {
    const nlohmann::ordered_json* value = member(info, key);
    if (value == nullptr) return {};
    if (value->is_string()) return value->get<std::string>();
    if (value->is_number() || value->is_boolean()) return value->dump();
    return {};
}

int Int(const nlohmann::ordered_json& info, const char* key) {
    const nlohmann::ordered_json* value = member(info, key);
    if (value == nullptr) return 0;
    // Unsigned comes first because is_number_integer is also true for it, and a value above the
    // signed 64-bit range would turn negative in the branch below.
    if (value->is_number_unsigned()) {
        return static_cast<int>(std::min<std::uint64_t>(value->get<std::uint64_t>(), std::numeric_limits<int>::max()));
    }
    if (value->is_number_integer()) return limited(value->get<std::int64_t>());
    if (value->is_string()) return StringExt::ToInt32(value->get<std::string>().c_str(), 0);
    return 0;
}

}  // namespace dialogjson
