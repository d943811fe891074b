#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

#include "net/FrameWriter.h"
#include "net/HostResolver.h"

// One TCP connection to one address, shared by the threads that connect, read and write it.
// Every blocking call also wakes when Close() is called from any thread, so closing never waits
// on the network. The descriptor is released when the last holder lets go, so no thread can
// ever use a number the system has handed out again.
class TcpLink final : public FrameWriter {
public:
    enum class ConnectOutcome { Connected, TimedOut, Cancelled };

    // A socket of the address's family, not yet connected. Throws SocketException.
    explicit TcpLink(const ResolvedAddress& address);
    ~TcpLink() override;
    TcpLink(const TcpLink&) = delete;
    TcpLink& operator=(const TcpLink&) = delete;

    // Waits at most `timeout` (negative: no limit). Throws SocketException when refused or failed.
    ConnectOutcome Connect(std::chrono::milliseconds timeout);
    // Blocks until bytes arrive. 0 when the peer closed or Close() was called (see closed()).
    // Throws SocketException on a failure, after which the link reports itself not connected.
    std::size_t Read(std::span<std::uint8_t> into);
    // Writes it all unless the peer takes nothing for the send time-out, the connection fails or
    // the link is closed. Never raises SIGPIPE.
    WriteResult Write(std::span<const std::uint8_t> bytes) override;

    // Milliseconds a write may wait for the peer to take more; 0 or less waits without limit.
    void SetSendTimeout(int milliseconds) { _sendTimeout = milliseconds; }
    void SetSendBufferSize(int bytes);
    void SetReceiveBufferSize(int bytes);

    void Close();
    bool closed() const { return _closed; }
    bool connected() const { return _connected; }
    int family() const { return _address.family; }

private:
    enum class Wait { Ready, TimedOut, Cancelled };
    Wait WaitFor(short events, int timeoutMs) const;
    void MarkBroken() { _connected = false; }

    ResolvedAddress _address;
    int _socket = -1;
    int _wakeRead = -1;
    int _wakeWrite = -1;
    std::atomic<bool> _closed{false};
    std::atomic<bool> _connected{false};
    std::atomic<int> _sendTimeout{0};
};
