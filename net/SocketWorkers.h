#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

class SocketConnectionState;

// The bodies of a connection's worker threads. Each holds the shared state for as long as it
// runs and ends soon after the object is disposed.
class SocketWorkers {
public:
    // How long the send thread sleeps between its checks, and after a failure that is not a
    // time-out before it tries the same frame again.
    static constexpr std::chrono::milliseconds kIdleWait{1000};
    static constexpr std::chrono::milliseconds kRetryDelay{1000};

    static void SendLoop(std::shared_ptr<SocketConnectionState> state);
    // Moves events from the network side to the main thread's queue, one at a time, never
    // holding both locks.
    static void ProcessLoop(std::shared_ptr<SocketConnectionState> state);
};

struct ConnectRequest {
    std::string host;
    std::uint16_t port = 0;
    int timeoutSeconds = 0;
    std::uint64_t attempt = 0;
};

// One Connect: resolves, connects with the time-out, then reads the connection until it ends.
class ConnectAttempt {
public:
    static constexpr int kReceiveBufferSize = 20'480;
    static constexpr int kSendBufferSize = 8'192;

    static void Run(const std::shared_ptr<SocketConnectionState>& state, const ConnectRequest& request);
};
