/*
 * Writes queued frames one at a time and can continue a frame after a partial write. Pump claims
 * the head as _current, assembles it once and writes from _sent onwards; Finish then removes it,
 * or Stop pauses sending. _lock guards the queue, _partlySent and _epoch, but is not held during
 * the write, so Enqueue need not wait for it.
 */
#include "net/FrameSender.h"

#include <cstring>
#include <span>
#include <stdexcept>
#include <utility>

#include "core/VQRLog.h"
#include "net/WireFormat.h"

void FrameSender::Enqueue(NSSendData frame) {
    auto shared = std::make_shared<const NSSendData>(std::move(frame));
    std::lock_guard lock(_lock);
    _sendQueue.push_back(std::move(shared));
}

void FrameSender::CancelHead() {
    {
        std::lock_guard lock(_lock);
        if (!_sendQueue.empty() && _sendQueue.front() != _partlySent) _sendQueue.pop_front();
    }
    _pauseSending = false;
}

void FrameSender::Clear() {
    std::lock_guard lock(_lock);
    _sendQueue.clear();
    _partlySent.reset();
    // _current belongs to the send thread, so it is not touched here; the new epoch makes TakeHead
    // discard it.
    ++_epoch;
}

bool FrameSender::HasWork() const {
    if (_pauseSending) return false;
    std::lock_guard lock(_lock);
    // A frame cancelled during its write may be gone from the queue yet still need finishing,
    // hence the check of _current.
    return !_sendQueue.empty() || (_current && _currentEpoch == _epoch);
}

bool FrameSender::TakeHead() {
    std::lock_guard lock(_lock);
    if (_currentEpoch != _epoch) {
        _current.reset();
        _currentEpoch = _epoch;
    }
    if (_current) return true;
    if (_sendQueue.empty()) return false;
    // The head is shared, not popped, so it stays queued until Finish.
    _current = _sendQueue.front();
    _frameSize = 0;
    _sent = 0;
    return true;
}

void FrameSender::Assemble(const NSSendData& frame) {
    const std::size_t size = frame.Data.size() + WireFormat::kRequestHeaderSize;
    if (_sendBuffer.size() < size) _sendBuffer = std::vector<std::uint8_t>(size);
    WireFormat::PutRequestHeader(_sendBuffer.data(), frame.Length, frame.Type, frame.SequenceIDf);
    if (!frame.Data.empty()) {
        std::memcpy(_sendBuffer.data() + WireFormat::kRequestHeaderSize, frame.Data.data(), frame.Data.size());
    }
    // Set last: if the allocation throws, the size stays 0 and the next Pump assembles again.
    _frameSize = size;
}

FrameSender::Step FrameSender::Finish() {
    {
        std::lock_guard lock(_lock);
        // A frame cancelled while it was being written has left the queue already.
        if (!_sendQueue.empty() && _sendQueue.front() == _current) _sendQueue.pop_front();
        if (_partlySent == _current) _partlySent.reset();
    }
    _current.reset();
    return Step::Sent;
}

FrameSender::Step FrameSender::Stop(const WriteResult& result, const Raise& raise) {
    {
        std::lock_guard lock(_lock);
        _partlySent = _sent > 0 && _currentEpoch == _epoch ? _current : nullptr;
    }
    // A frame none of whose bytes left is taken from the queue again, where it can be cancelled.
    if (_sent == 0) _current.reset();
    VQRLog::Info("SocketConnection", "{0}", result.message);
    // Paused before raising, so a handler that calls Resume or CancelHead is not overruled
    // afterwards.
    _pauseSending = true;
    raise(NSEvent(NSEventType::SendTimedout, ""));
    return Step::Paused;
}

FrameSender::Step FrameSender::Pump(FrameWriter& writer, const Raise& raise) {
    if (_pauseSending || !TakeHead()) return Step::Idle;
    try {
        if (_frameSize == 0) Assemble(*_current);
        const WriteResult result = writer.Write(std::span(_sendBuffer).subspan(_sent, _frameSize - _sent));
        _sent += result.written;
        // Checked before the status, so a fully written frame counts as sent even if the writer
        // reports a failure. With 40 of 100 bytes written, a later Pump sends the other 60.
        if (_sent == _frameSize) return Finish();
        if (result.status == WriteStatus::Closed) return Step::Idle;
        return Stop(result, raise);
    } catch (const std::exception& failure) {
        raise(NSEvent(NSEventType::Error, failure.what()));
    }
    if (_sent == 0) _current.reset();
    return Step::Failed;
}
