/*
 * Decodes frames with a small state machine that survives any split of the stream. _messageState
 * selects the field being filled and _readBuffOffset counts the bytes already in it; Feed copies
 * bytes in, and Advance decodes each full field and moves on. PayloadRemainder and Commit do the
 * same for bytes the caller wrote in place. Nothing is locked, so one thread at a time may use a
 * reader.
 */
#include "net/FrameReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "net/WireFormat.h"

std::span<std::uint8_t> FrameReader::CurrentBuffer() {
    switch (_messageState) {
        case NSMessageState::Size: return _sizeBuffer;
        case NSMessageState::Type: return _typeBuffer;
        case NSMessageState::SequenceIDf: return _seqfBuffer;
        case NSMessageState::SequenceIDb: return _seqbBuffer;
        case NSMessageState::Data: return _readMessage.Data;
    }
    return {};
}

// On TooLarge the state and offset stay as they are, so another Feed reports TooLarge again until
// Reset.
FrameReader::Status FrameReader::CompleteField(const OnMessage& onMessage) {
    switch (_messageState) {
        case NSMessageState::Size:
            _readMessage = NSMessage{};
            _readMessage.Size = WireFormat::GetU32(_sizeBuffer.data());
            if (_readMessage.Size > WireFormat::kMaxInboundPayload) return Status::TooLarge;
            _messageState = NSMessageState::Type;
            break;
        case NSMessageState::Type:
            _readMessage.Type = WireFormat::GetU16(_typeBuffer.data());
            _messageState = NSMessageState::SequenceIDf;
            break;
        case NSMessageState::SequenceIDf:
            _readMessage.SequenceIDf = WireFormat::GetU32(_seqfBuffer.data());
            _messageState = NSMessageState::SequenceIDb;
            break;
        case NSMessageState::SequenceIDb:
            _readMessage.SequenceIDb = WireFormat::GetU32(_seqbBuffer.data());
            _readMessage.Data.resize(_readMessage.Size);
            _messageState = NSMessageState::Data;
            break;
        case NSMessageState::Data:
            // The callback runs while the state is still Data and the offset still counts the old
            // payload, so it must not call back into this reader.
            onMessage(std::exchange(_readMessage, NSMessage{}));
            _messageState = NSMessageState::Size;
            break;
    }
    _readBuffOffset = 0;
    return Status::Ok;
}

FrameReader::Status FrameReader::Advance(const OnMessage& onMessage) {
    while (_readBuffOffset == CurrentBuffer().size()) {
        if (CompleteField(onMessage) == Status::TooLarge) return Status::TooLarge;
    }
    return Status::Ok;
}

// A frame with 3 payload bytes takes 4+2+4+4+3 = 17 bytes. Given 20 bytes, the loop delivers that
// frame and leaves the last 3 in _sizeBuffer, waiting for the fourth.
FrameReader::Status FrameReader::Feed(std::span<const std::uint8_t> bytes, const OnMessage& onMessage) {
    while (!bytes.empty()) {
        const std::span<std::uint8_t> target = CurrentBuffer().subspan(_readBuffOffset);
        const std::size_t count = std::min(target.size(), bytes.size());
        std::memcpy(target.data(), bytes.data(), count);
        bytes = bytes.subspan(count);
        _readBuffOffset += count;
        if (Advance(onMessage) == Status::TooLarge) return Status::TooLarge;
    }
    return Status::Ok;
}

std::span<std::uint8_t> FrameReader::PayloadRemainder() {
    if (_messageState != NSMessageState::Data) return {};
    return std::span<std::uint8_t>(_readMessage.Data).subspan(_readBuffOffset);
}

// The status of Advance can be ignored: after a delivery it stops at an empty size field, so no
// new size is checked here.
void FrameReader::Commit(std::size_t count, const OnMessage& onMessage) {
    _readBuffOffset += std::min(count, PayloadRemainder().size());
    Advance(onMessage);
}

// The field buffers need no clearing, since each is refilled completely before it is decoded.
void FrameReader::Reset() {
    _messageState = NSMessageState::Size;
    _readBuffOffset = 0;
    _readMessage = NSMessage{};
}
