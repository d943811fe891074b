#include "tests/support/LoopbackPorts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace testsupport {
namespace {

void fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + std::strerror(errno)); }

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// A TCP socket bound to 127.0.0.1 at a port the system picks.
int boundSocket(std::uint16_t& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) fail("socket");
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) fail("bind");
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) fail("getsockname");
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

RefusingPort::RefusingPort() { socket_ = boundSocket(port_); }

RefusingPort::~RefusingPort() { close(socket_); }

// With a backlog of 0 the queue holds one connection; the filler takes it, and the system drops
// every later handshake, so later connects keep waiting.
FullBacklogListener::FullBacklogListener() {
    listener_ = boundSocket(port_);
    if (listen(listener_, 0) != 0) fail("listen");
    filler_ = socket(AF_INET, SOCK_STREAM, 0);
    if (filler_ < 0) fail("socket");
    const sockaddr_in address = loopback(port_);
    if (connect(filler_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) fail("connect");
}

FullBacklogListener::~FullBacklogListener() {
    close(filler_);
    close(listener_);
}

}  // namespace testsupport
