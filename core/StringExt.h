#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Tolerant integer parsing: a signed decimal with optional white space around it; null, any
// other text and values out of range give the default.
class StringExt {
public:
    static std::int32_t ToInt32(const char* str, std::int32_t defaultValue);
    static std::int32_t ToInt32(const std::optional<std::string>& str, std::int32_t defaultValue);
    static std::int64_t ToInt64(const char* str, std::int64_t defaultValue);
    static std::int64_t ToInt64(const std::optional<std::string>& str, std::int64_t defaultValue);
};
