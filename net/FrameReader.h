#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "net/SocketRecords.h"

// Rebuilds inbound frames from the byte stream, whatever sizes it arrives in: each header
// field fills its own small buffer, then the payload fills a buffer of exactly its size.
class FrameReader {
public:
    using OnMessage = std::function<void(NSMessage&& message)>;
    enum class Status { Ok, TooLarge };

    // Consumes every byte, calling `onMessage` for each frame completed, in order. Stops with
    // TooLarge at a size over WireFormat::kMaxInboundPayload; nothing is allocated for it and
    // the reader is of no further use for this stream.
    Status Feed(std::span<const std::uint8_t> bytes, const OnMessage& onMessage);

    // The part of the current payload still to come (empty outside a payload), for reading a
    // large payload straight into place; Commit(n) then accounts for the n bytes written there.
    std::span<std::uint8_t> PayloadRemainder();
    void Commit(std::size_t count, const OnMessage& onMessage);

    // Back to the start of a frame, for a new connection.
    void Reset();

    NSMessageState state() const { return _messageState; }
    // The size the latest header announced.
    std::uint32_t announcedSize() const { return _readMessage.Size; }

private:
    std::span<std::uint8_t> CurrentBuffer();
    // Runs the state step for every full buffer (a zero-size payload completes at once).
    Status Advance(const OnMessage& onMessage);
    Status CompleteField(const OnMessage& onMessage);

    std::array<std::uint8_t, 4> _sizeBuffer{};
    std::array<std::uint8_t, 2> _typeBuffer{};
    std::array<std::uint8_t, 4> _seqfBuffer{};
    std::array<std::uint8_t, 4> _seqbBuffer{};
    NSMessageState _messageState = NSMessageState::Size;
    std::size_t _readBuffOffset = 0;
    NSMessage _readMessage;
};
