#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/LuaByteBuffer.h"

// What the game-server connection passes between the scripts, its worker threads and the wire.

enum class NSEventType {
    Connecting = 0,
    ConnectTimedout = 1,
    SendTimedout = 2,
    Connected = 3,
    Disconnected = 4,
    Message = 5,
    Error = 6,
};

enum class NSMessageState {
    Size = 0,
    Type = 1,
    SequenceIDf = 2,
    SequenceIDb = 3,
    Data = 4,
};

// One queued outbound frame.
struct NSSendData {
    std::uint32_t Length = 0;
    std::uint16_t Type = 0;
    std::uint32_t SequenceIDf = 0;
    std::vector<std::uint8_t> Data;

    NSSendData(std::uint16_t type, std::uint32_t sequenceIDf, std::vector<std::uint8_t> data)
        : Length(static_cast<std::uint32_t>(data.size())), Type(type), SequenceIDf(sequenceIDf), Data(std::move(data)) {}
};

// The inbound frame being assembled.
struct NSMessage {
    std::uint32_t Size = 0;
    std::uint16_t Type = 0;
    std::uint32_t SequenceIDf = 0;
    std::uint32_t SequenceIDb = 0;
    std::vector<std::uint8_t> Data;
};

// One event on its way from the network side to the main thread.
struct NSEvent {
    NSEventType Type = NSEventType::Connecting;
    std::uint16_t MessageID = 0;
    std::uint32_t SequenceIDf = 0;
    std::uint32_t SequenceIDb = 0;
    LuaByteBuffer Message;
    std::string ErrorText;
    // The connection a message came in on, so one from an older connection is never delivered
    // as if it belonged to the current one.
    std::uint64_t Connection = 0;

    NSEvent() = default;
    NSEvent(NSEventType type, std::string errorText) : Type(type), ErrorText(std::move(errorText)) {}
    NSEvent(NSEventType type, std::uint16_t messageID, std::uint32_t sequenceIDf, std::uint32_t sequenceIDb,
            LuaByteBuffer payload, std::string errorText)
        : Type(type),
          MessageID(messageID),
          SequenceIDf(sequenceIDf),
          SequenceIDb(sequenceIDb),
          Message(std::move(payload)),
          ErrorText(std::move(errorText)) {}
};
