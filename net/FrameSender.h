#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "net/FrameWriter.h"
#include "net/SocketRecords.h"

// The send side of a connection: the queue of outbound frames, the pause after a write
// time-out, and the frame being written. Bytes of a frame that reached the stream are never
// written again: a resumed frame goes on from where it stopped, and a frame partly on the
// stream is finished even when cancelled, so the server never sees a broken frame.
//
// Pump and HasWork run on the send thread; the other members may be called from any thread.
class FrameSender {
public:
    using Raise = std::function<void(NSEvent event)>;
    enum class Step {
        Idle,    // nothing to write, paused, or the connection was closed here
        Sent,    // a frame was completed
        Paused,  // a write timed out or the connection failed: SendTimedout was raised
        Failed,  // another failure: Error was raised and the frame stays at the head
    };

    static constexpr std::size_t kInitialBufferSize = 20'480;

    void Enqueue(NSSendData frame);
    // Drops the head frame unless part of it is already on the stream; resumes sending.
    void CancelHead();
    void Resume() { _pauseSending = false; }
    // A new connection: every queued frame and the frame in progress are dropped.
    void Clear();

    bool paused() const { return _pauseSending; }
    bool HasWork() const;
    std::size_t bufferCapacity() const { return _sendBuffer.size(); }

    Step Pump(FrameWriter& writer, const Raise& raise);

private:
    using Frame = std::shared_ptr<const NSSendData>;

    // Send thread: takes the head as the frame in progress; false when there is none.
    bool TakeHead();
    void Assemble(const NSSendData& frame);
    Step Finish();
    Step Stop(const WriteResult& result, const Raise& raise);

    mutable std::mutex _lock;
    std::deque<Frame> _sendQueue;
    Frame _partlySent;  // the head, once some of its bytes are on the stream
    std::uint64_t _epoch = 0;
    std::atomic<bool> _pauseSending{false};

    // The send thread's own.
    std::vector<std::uint8_t> _sendBuffer = std::vector<std::uint8_t>(kInitialBufferSize);
    Frame _current;
    std::uint64_t _currentEpoch = 0;
    std::size_t _frameSize = 0;
    std::size_t _sent = 0;
};
