#pragma once
#include <cstdint>
#include <memory>
#include <string>

class SocketConnectionState;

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
