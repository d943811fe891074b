/*
 * Implements a TCP connection whose waits can be cancelled from another thread. The socket is
 * non-blocking: connect, read and write try the call first and go to WaitFor when it would block.
 * WaitFor polls the socket together with a pipe, and Close writes to that pipe to wake the
 * waiters. Closing only shuts the socket down; the descriptors stay open until the destructor.
 */
#include "net/TcpLink.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/SocketException.h"

namespace {

#ifdef MSG_NOSIGNAL
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
// Without the flag, the constructor sets SO_NOSIGPIPE on the socket where the platform has it.
constexpr int kSendFlags = 0;
#endif

void setNonBlockingCloseOnExec(int fd) {
    // Close-on-exec is a descriptor flag and non-blocking a status flag, hence two calls. Each
    // reads the old flags first so that the others survive.
    fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

void closeIfOpen(int fd) {
    if (fd >= 0) ::close(fd);
}

}  // namespace

TcpLink::TcpLink(const ResolvedAddress& address) : _address(address) {
    int wake[2];
    if (pipe(wake) != 0) throw SocketException::FromErrno(errno);
    _wakeRead = wake[0];
    _wakeWrite = wake[1];
    setNonBlockingCloseOnExec(_wakeRead);
    setNonBlockingCloseOnExec(_wakeWrite);
    _socket = socket(address.family, SOCK_STREAM, IPPROTO_TCP);
    if (_socket < 0) {
        // The destructor does not run when a constructor throws, so the pipe is closed by hand.
        // The error is saved first because close may overwrite errno.
        const int error = errno;
        closeIfOpen(_wakeRead);
        closeIfOpen(_wakeWrite);
        throw SocketException::FromErrno(error);
    }
    setNonBlockingCloseOnExec(_socket);
#ifdef SO_NOSIGPIPE
    const int on = 1;
    setsockopt(_socket, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on);
#endif
}

TcpLink::~TcpLink() {
    closeIfOpen(_socket);
    closeIfOpen(_wakeRead);
    closeIfOpen(_wakeWrite);
}

TcpLink::Wait TcpLink::WaitFor(short events, int timeoutMs) const {
    pollfd fds[2] = {{_socket, events, 0}, {_wakeRead, POLLIN, 0}};
    for (;;) {
        if (_closed) return Wait::Cancelled;
        const int ready = poll(fds, 2, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        // Cancellation is tested before time-out and readiness, so it wins when they coincide. The
        // wake byte is not read back, so the pipe stays readable: a reader and a writer waiting
        // together both wake, and later waits cancel too.
        if (fds[1].revents != 0 || _closed) return Wait::Cancelled;
        if (ready == 0) return Wait::TimedOut;
        return Wait::Ready;
    }
}

TcpLink::ConnectOutcome TcpLink::Connect(std::chrono::milliseconds timeout) {
    if (::connect(_socket, reinterpret_cast<const sockaddr*>(&_address.storage), _address.length) != 0) {
        // Both codes mean the attempt goes on in the background, so it is waited for rather than
        // repeated.
        if (errno != EINPROGRESS && errno != EINTR) throw SocketException::FromErrno(errno);
        // poll takes an int: 3,000,000,000 ms is cut to 2,147,483,647, and a negative time-out
        // becomes -1, no limit.
        const int limit = timeout.count() < 0 ? -1 : static_cast<int>(std::min<long long>(timeout.count(), INT32_MAX));
        switch (WaitFor(POLLOUT, limit)) {
            case Wait::TimedOut: return ConnectOutcome::TimedOut;
            case Wait::Cancelled: return ConnectOutcome::Cancelled;
            case Wait::Ready: break;
        }
        int error = 0;
        socklen_t length = sizeof error;
        // A failed attempt also makes the socket writable, so the outcome has to be read from
        // SO_ERROR.
        if (getsockopt(_socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
        if (error != 0) throw SocketException::FromErrno(error);
    }
    if (_closed) return ConnectOutcome::Cancelled;
    _connected = true;
    return ConnectOutcome::Connected;
}

std::size_t TcpLink::Read(std::span<std::uint8_t> into) {
    for (;;) {
        if (_closed) return 0;
        const ssize_t count = recv(_socket, into.data(), into.size(), 0);
        if (count >= 0) return static_cast<std::size_t>(count);
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            const int error = errno;
            // An error that surfaces after Close is reported as a normal end, not thrown.
            if (_closed) return 0;
            MarkBroken();
            throw SocketException::FromErrno(error);
        }
        if (WaitFor(POLLIN, -1) == Wait::Cancelled) return 0;
    }
}

WriteResult TcpLink::Write(std::span<const std::uint8_t> bytes) {
    WriteResult result;
    while (result.written < bytes.size()) {
        // The count goes back with each early exit. If 4 of 10 bytes were taken before the peer
        // stalled, the result says 4, and the caller knows where the rest begins.
        if (_closed) return {result.written, WriteStatus::Closed, "the connection was closed"};
        const ssize_t count = send(_socket, bytes.data() + result.written, bytes.size() - result.written, kSendFlags);
        if (count > 0) {
            result.written += static_cast<std::size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            const SocketException failure = SocketException::FromErrno(errno);
            MarkBroken();
            return {result.written, WriteStatus::Failed, failure.Text()};
        }
        // The limit applies to one wait, not the whole write: it starts afresh whenever the peer
        // has taken some bytes.
        const int timeout = _sendTimeout > 0 ? _sendTimeout.load() : -1;
        switch (WaitFor(POLLOUT, timeout)) {
            case Wait::TimedOut:
                return {result.written, WriteStatus::TimedOut, fmt::format("the write timed out after {0} ms", timeout)};
            case Wait::Cancelled: return {result.written, WriteStatus::Closed, "the connection was closed"};
            case Wait::Ready: break;
        }
    }
    return result;
}

void TcpLink::SetSendBufferSize(int bytes) { setsockopt(_socket, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes); }

void TcpLink::SetReceiveBufferSize(int bytes) { setsockopt(_socket, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes); }

void TcpLink::Close() {
    // The exchange lets only the first call through. The flag is set before the wake byte, so a
    // woken thread finds it set.
    if (_closed.exchange(true)) return;
    _connected = false;
    const char wake = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(_wakeWrite, &wake, 1);
    shutdown(_socket, SHUT_RDWR);
}
