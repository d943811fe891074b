#pragma once
#include <cstdint>
#include <span>
#include <vector>

// Scripts in the data directory may be stored scrambled: the 8-byte header "VQRLUAX1", then
// the script's bytes XOR-ed with a repeating key. This keeps casual readers out of downloaded
// scripts; it is not encryption. The key is a build setting kept in ScriptScramble.cpp.
class ScriptScramble {
public:
    static bool IsScrambled(std::span<const std::uint8_t> bytes);
    // The plain script; bytes without the header are returned as they are.
    static std::vector<std::uint8_t> Unscramble(std::span<const std::uint8_t> bytes);
    // The stored form of a plain script (for the packing tools and tests).
    static std::vector<std::uint8_t> Scramble(std::span<const std::uint8_t> plain);
};
