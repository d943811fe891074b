#pragma once
#include <optional>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

// The value of one hexadecimal digit in either case, or -1.
inline int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A colour written as six (RRGGBB, opaque) or eight (RRGGBBAA) hexadecimal digits, no prefix.
inline std::optional<Color> ParseHexColor(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]), low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
