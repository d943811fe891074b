#pragma once
#include <chrono>
#include <memory>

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
