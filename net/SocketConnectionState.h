#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "net/AutoResetEvent.h"
#include "net/FrameSender.h"
#include "net/LockedQueue.h"
#include "net/SocketRecords.h"
#include "net/TcpLink.h"

// What a connection shares with its worker threads. Each thread holds it, so it outlives the
// component while a thread is still finishing; nothing here calls into the scripts.
//
// Locks: the main-thread queue may be held while the send queue or the network-side queue is
// taken, never the other way round; the link lock is taken alone.
class SocketConnectionState {
public:
    LockedQueue<NSEvent> _msgQueue;  // network side
    LockedQueue<NSEvent> _queue;     // for the main thread
    FrameSender _sender;
    AutoResetEvent _sendEvent;
    AutoResetEvent _msgEvent;

    std::atomic<bool> _isDisposed{false};
    std::atomic<bool> _isClosed{false};
    std::atomic<int> _sendTimeOut{0};
    std::atomic<float> _currTime{-1};
    std::atomic<float> _lastSendTime{0};
    std::atomic<float> _lastReceiveTime{0};
    // The newest Connect; an older attempt still running must not install its client.
    std::atomic<std::uint64_t> _latestAttempt{0};

    // Any thread: queues the event for the process thread.
    void Raise(NSEvent event);
    // The close step: raises Disconnected the first time only, for the object's whole life.
    void CloseStep();
    // A new connection: the events the network side has not passed on yet are dropped.
    void ClearNetworkEvents();
    // Called when the main thread has taken an event off its queue.
    void EventDelivered() { --_pendingEvents; }

    std::shared_ptr<TcpLink> Link() const;
    // The serial of the current client (0 when none); each client installed gets a new one.
    std::uint64_t LinkSerial() const;
    bool IsConnected() const;
    // The newest attempt's client becomes the current one; false (and nothing changes) when
    // the attempt was superseded or the object disposed.
    bool InstallLink(std::shared_ptr<TcpLink> link, std::uint64_t attempt, std::uint64_t& serial);
    // Closes and forgets the current client, if any.
    void Disconnect();
    // The same, only while `link` is still the current client.
    void DisconnectIfCurrent(const TcpLink* link);

    // Connect threads run detached; the count lets disposal wait for them, within bounds.
    void WorkerStarted();
    void WorkerEnded();
    bool WaitForWorkers(std::chrono::milliseconds timeout);
    // True while a connect thread runs or an event raised has not yet reached the main thread.
    bool Busy() const { return _workers > 0 || _pendingEvents > 0; }

    void MarkDisposed();
    // Sleeps for `duration` unless the object is disposed first.
    void Rest(std::chrono::milliseconds duration);

private:
    void CloseLink(std::shared_ptr<TcpLink> link);

    mutable std::mutex _linkLock;
    std::shared_ptr<TcpLink> _link;
    std::uint64_t _linkSerial = 0;
    std::uint64_t _nextSerial = 0;

    std::atomic<int> _pendingEvents{0};
    std::atomic<int> _workers{0};
    std::mutex _stateLock;
    std::condition_variable _stateChanged;
};
