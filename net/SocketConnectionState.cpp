/*
 * Holds the current link, the network-side event queue and the counters that the main thread and
 * the workers share. Links are swapped under the link lock but logged and closed outside it. An
 * event is counted from Raise until the main thread takes it or ClearNetworkEvents drops it, which
 * is what Busy reports.
 */
#include "net/SocketConnectionState.h"

#include <utility>

#include "engine/services/Debug.h"

void SocketConnectionState::Raise(NSEvent event) {
    // Counted before the push: otherwise the event could be delivered first and take the count to
    // -1.
    ++_pendingEvents;
    _msgQueue.Push(std::move(event));
    _msgEvent.Set();
}

void SocketConnectionState::CloseStep() {
    if (_isClosed.exchange(true)) return;
    Raise(NSEvent(NSEventType::Disconnected, ""));
}

void SocketConnectionState::ClearNetworkEvents() {
    // Subtracts just what was removed here. With 3 pending and 2 still in this queue, 1 stays
    // counted until the main thread takes it.
    _pendingEvents -= static_cast<int>(_msgQueue.TakeAll().size());
}

std::shared_ptr<TcpLink> SocketConnectionState::Link() const {
    std::lock_guard lock(_linkLock);
    return _link;
}

std::uint64_t SocketConnectionState::LinkSerial() const {
    std::lock_guard lock(_linkLock);
    // Serials start at 1, which leaves 0 free to mean no client.
    return _link ? _linkSerial : 0;
}

bool SocketConnectionState::IsConnected() const {
    const std::shared_ptr<TcpLink> link = Link();
    return link && link->connected();
}

bool SocketConnectionState::InstallLink(std::shared_ptr<TcpLink> link, std::uint64_t attempt, std::uint64_t& serial) {
    std::lock_guard lock(_linkLock);
    // Tested under the link lock. StopWorkers sets the flag before its Disconnect takes this lock,
    // so a link is either installed in time to be closed there or refused here.
    if (_isDisposed || attempt != _latestAttempt) return false;
    _link = std::move(link);
    _linkSerial = serial = ++_nextSerial;
    return true;
}

void SocketConnectionState::CloseLink(std::shared_ptr<TcpLink> link) {
    if (!link) return;
    // One object stands for both the stream and the client.
    engine::Debug::Log("[SockentConnection] stream dispose");
    engine::Debug::Log("[SockentConnection] _client dispose");
    link->Close();
}

void SocketConnectionState::Disconnect() {
    std::shared_ptr<TcpLink> link;
    {
        std::lock_guard lock(_linkLock);
        link = std::exchange(_link, nullptr);
    }
    CloseLink(std::move(link));
}

void SocketConnectionState::DisconnectIfCurrent(const TcpLink* current) {
    std::shared_ptr<TcpLink> link;
    {
        std::lock_guard lock(_linkLock);
        // Comparing and taking under one lock keeps a late worker from closing a newer link.
        if (_link.get() == current) link = std::exchange(_link, nullptr);
    }
    CloseLink(std::move(link));
}

void SocketConnectionState::WorkerStarted() { ++_workers; }

void SocketConnectionState::WorkerEnded() {
    {
        // Changing the count under the lock keeps a waiter from missing the notification between
        // its test and its sleep.
        std::lock_guard lock(_stateLock);
        --_workers;
    }
    _stateChanged.notify_all();
}

bool SocketConnectionState::WaitForWorkers(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_stateLock);
    return _stateChanged.wait_for(lock, timeout, [this] { return _workers == 0; });
}

void SocketConnectionState::MarkDisposed() {
    {
        std::lock_guard lock(_stateLock);
        _isDisposed = true;
    }
    _stateChanged.notify_all();
}

void SocketConnectionState::Rest(std::chrono::milliseconds duration) {
    std::unique_lock lock(_stateLock);
    // WorkerEnded notifies the same condition; the predicate sends this wait back to sleep unless
    // the object is disposed.
    _stateChanged.wait_for(lock, duration, [this] { return _isDisposed.load(); });
}
