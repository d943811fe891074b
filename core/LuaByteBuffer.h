#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Bytes as scripts exchange them: the binding kit passes them to Lua as a binary-safe Lua string
// and accepts a Lua string wherever a buffer is expected.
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
