#pragma once
#include <cstddef>
#include <cstdint>

// The game-server framing: little-endian unsigned fields, no padding, frames back to back.
// Outbound: Length u32, Type u16, SequenceIDf u32, payload. Inbound: Size u32, Type u16,
// SequenceIDf u32, SequenceIDb u32, payload.
class WireFormat {
public:
    static constexpr std::size_t kRequestHeaderSize = 10;
    static constexpr std::size_t kResponseHeaderSize = 14;
    // The largest inbound payload accepted; a larger announced size closes the connection
    // before anything is allocated for it.
    static constexpr std::uint32_t kMaxInboundPayload = 16u * 1024u * 1024u;

    static void PutU16(std::uint8_t* out, std::uint16_t value) {
        out[0] = static_cast<std::uint8_t>(value);
        out[1] = static_cast<std::uint8_t>(value >> 8);
    }
    static void PutU32(std::uint8_t* out, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    static std::uint16_t GetU16(const std::uint8_t* in) {
        return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
    }
    static std::uint32_t GetU32(const std::uint8_t* in) {
        return static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
               (static_cast<std::uint32_t>(in[2]) << 16) | (static_cast<std::uint32_t>(in[3]) << 24);
    }

    static void PutRequestHeader(std::uint8_t* out, std::uint32_t length, std::uint16_t type, std::uint32_t sequenceIDf) {
        PutU32(out, length);
        PutU16(out + 4, type);
        PutU32(out + 6, sequenceIDf);
    }
};
