#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/bundle/AssetType.h"

namespace engine {

// The bundle file. A 16-byte header: the magic "VQRB", the format version (u16), a reserved u16
// (0), the body length (u32) and the CRC32 of the body (u32). The body: the asset count (u32),
// one table entry per asset (name and type name, each a u16 length and its bytes; the payload's
// offset from the start of the payload area and its length, u32 each), then the payloads.
// Numbers are little-endian. Names are lower-case; a (name, type) pair appears once.
class BundleFormat {
public:
    static constexpr char kMagic[4] = {'V', 'Q', 'R', 'B'};
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::size_t kHeaderSize = 16;

    struct Source {
        std::string name;
        const AssetType* type = nullptr;
        std::vector<std::uint8_t> payload;
    };
    // A table entry; the payload is at [offset, offset + size) of the file.
    struct Entry {
        std::string name;
        const AssetType* type = nullptr;
        std::size_t offset = 0;
        std::size_t size = 0;
    };

    // Throws std::invalid_argument for an empty, too long or upper-case name, a type bundles do
    // not know, a repeated (name, type) pair or a file too large for 32-bit lengths.
    static std::vector<std::uint8_t> Write(const std::vector<Source>& assets);
    // Nothing for a file that is short, too long, of another magic or version, whose body does
    // not match its CRC, or whose table is inconsistent; whyNot receives the reason.
    static std::optional<std::vector<Entry>> Read(std::span<const std::uint8_t> file, std::string* whyNot = nullptr);

    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
