/*
 * Looks up a host through getaddrinfo and copies the results into values that outlive the system's
 * list. Resolve keeps IPv4 and IPv6 entries, adds a printable form of each and drops repeats.
 */
#include "net/HostResolver.h"

#include <cstring>
#include <memory>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include "net/SocketException.h"

namespace {

// Lets unique_ptr free the list on every way out of Resolve, including an exception while the
// results are copied.
struct AddrInfoFree {
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

// Any family other than AF_INET6 is read as IPv4, so the caller must filter families first. The
// text is empty when the conversion fails.
std::string textOf(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw = address->sa_family == AF_INET6
                          ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr)
                          : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(address)->sin_addr);
    return inet_ntop(address->sa_family, raw, text, sizeof text) != nullptr ? text : std::string();
}

bool sameAddress(const ResolvedAddress& a, const ResolvedAddress& b) {
    return a.length == b.length && std::memcmp(&a.storage, &b.storage, a.length) == 0;
}

}  // namespace

std::vector<ResolvedAddress> HostResolver::Resolve(const std::string& host, std::uint16_t port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type, getaddrinfo may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int result = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (result != 0) throw SocketException::FromResolver(result);
    const std::unique_ptr<addrinfo, AddrInfoFree> list(found);

    std::vector<ResolvedAddress> addresses;
    for (const addrinfo* entry = list.get(); entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET && entry->ai_family != AF_INET6) continue;
        // Keeps the copy below within the fixed-size storage.
        if (entry->ai_addrlen > sizeof(sockaddr_storage)) continue;
        ResolvedAddress address;
        std::memcpy(&address.storage, entry->ai_addr, entry->ai_addrlen);
        address.length = entry->ai_addrlen;
        address.family = entry->ai_family;
        address.text = textOf(entry->ai_addr);
        bool repeated = false;
        // The first occurrence keeps its place: A, B, A becomes A, B.
        for (const ResolvedAddress& earlier : addresses) repeated = repeated || sameAddress(earlier, address);
        if (!repeated) addresses.push_back(std::move(address));
    }
    return addresses;
}
