#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

enum class WriteStatus {
    Done,      // every byte was written
    TimedOut,  // the peer took nothing for the whole write time-out
    Failed,    // the connection failed
    Closed,    // the connection was closed on this side while writing
};

struct WriteResult {
    std::size_t written = 0;  // bytes that reached the stream, whatever the status
    WriteStatus status = WriteStatus::Done;
    std::string message;
};

// Where the send side puts its frames. Time-outs and connection failures are results;
// anything thrown is a failure of another kind.
class FrameWriter {
public:
    virtual ~FrameWriter() = default;
    virtual WriteResult Write(std::span<const std::uint8_t> bytes) = 0;
};
