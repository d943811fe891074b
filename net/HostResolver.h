#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <sys/socket.h>

// One address a host name resolved to, ready for connect().
struct ResolvedAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family = AF_UNSPEC;
    std::string text;  // "127.0.0.1", "::1"
};

class HostResolver {
public:
    // The addresses of `host` (a name or a numeric address of either family) in the resolver's
    // order, without repeats, each with `port`. Throws SocketException when the lookup fails; the
    // list may be empty.
    static std::vector<ResolvedAddress> Resolve(const std::string& host, std::uint16_t port);
};
