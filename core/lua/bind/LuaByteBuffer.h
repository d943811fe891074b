#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Bytes that reach Lua as a binary-safe Lua string; a Lua string is accepted wherever one is
// expected.
struct LuaByteBuffer {
    std::vector<std::uint8_t> bytes;

    LuaByteBuffer() = default;
    explicit LuaByteBuffer(std::vector<std::uint8_t> data) : bytes(std::move(data)) {}
    explicit LuaByteBuffer(std::string_view data) : bytes(data.begin(), data.end()) {}

    std::string_view view() const {
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
    friend bool operator==(const LuaByteBuffer&, const LuaByteBuffer&) = default;
};
