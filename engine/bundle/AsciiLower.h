#pragma once
#include <algorithm>
#include <string>
#include <string_view>

namespace engine {

// Culture-independent lower case of the ASCII letters, as bundle and asset names are compared.
inline std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

}  // namespace engine
