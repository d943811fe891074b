/*
 * Runs a TCP server for one client at a time on a background thread, which polls a wake pipe, the
 * listener and the client socket. Public calls queue commands or set flags under lock_, and those
 * that need prompt action also write a byte to the pipe. Accepting, receiving and sending happen
 * on the server thread. Received bytes gather in inbound_ until they form whole frames, which are
 * logged, echoed if asked, and announced through changed_ to the waiting calls.
 */
#include "tests/support/LoopbackGameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace testsupport {
namespace {

// Little-endian: 0x1234 goes out as 34 12.
void putU16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}

void putU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Starts at the most significant byte, in[3]. The unsigned cast matters: a plain char holding 0xFF
// could sign-extend and set all the higher bits.
std::uint32_t getU32(const char* in) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[i]);
    return value;
}

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

void fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + std::strerror(errno)); }

}  // namespace

// size is written as given, with no payload to compare it to, so a test can announce more bytes
// than it sends.
std::string EncodeResponseHeader(std::uint32_t size, std::uint16_t type, std::uint32_t sequenceIDf,
                                 std::uint32_t sequenceIDb) {
    std::string out;
    putU32(out, size);
    putU16(out, type);
    putU32(out, sequenceIDf);
    putU32(out, sequenceIDb);
    return out;
}

std::string EncodeResponse(const ResponseFrame& frame) {
    return EncodeResponseHeader(static_cast<std::uint32_t>(frame.payload.size()), frame.type, frame.sequenceIDf,
                                frame.sequenceIDb) +
           frame.payload;
}

// Has one sequence number where a response has two, which gives the 10 bytes ParseFrames expects.
std::string EncodeRequest(const RequestFrame& frame) {
    std::string out;
    putU32(out, static_cast<std::uint32_t>(frame.payload.size()));
    putU16(out, frame.type);
    putU32(out, frame.sequence);
    return out + frame.payload;
}

LoopbackGameServer::LoopbackGameServer() : LoopbackGameServer(Options{}) {}

LoopbackGameServer::LoopbackGameServer(Options options) : options_(options) {
    const bool v6 = options_.family == Family::IPv6;
    host_ = v6 ? "::1" : "127.0.0.1";
    listener_ = socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) fail("socket");
    const int on = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Set before listen, because accepted sockets take their buffer size from the listener.
    if (options_.receiveBuffer > 0) {
        setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &options_.receiveBuffer, sizeof options_.receiveBuffer);
    }
    sockaddr_storage address{};
    socklen_t length = 0;
    if (v6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&address);
        a->sin6_family = AF_INET6;
        a->sin6_addr = in6addr_loopback;
        length = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&address);
        a->sin_family = AF_INET;
        a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        length = sizeof *a;
    }
    // The zeroed address leaves the port at 0, so bind picks a free one and getsockname reads it
    // back.
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0) fail("bind");
    if (listen(listener_, 8) != 0) fail("listen");
    if (getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) fail("getsockname");
    port_ = ntohs(v6 ? reinterpret_cast<sockaddr_in6*>(&address)->sin6_port : reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    // A connection can vanish between poll and accept; a blocking accept would then hold up the
    // server thread.
    setNonBlocking(listener_);
    int wake[2];
    if (pipe(wake) != 0) fail("pipe");
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    // DrainWake reads until the pipe is empty, and on a blocking pipe that last read would not
    // return.
    setNonBlocking(wakeRead_);
    // Started last, since Run uses the descriptors set up above.
    thread_ = std::thread([this] { Run(); });
}

LoopbackGameServer::~LoopbackGameServer() {
    {
        std::lock_guard lock(lock_);
        stopping_ = true;
    }
    Wake();
    // The descriptors are closed only after the join, when no other thread can be using them.
    thread_.join();
    DropClient();
    close(listener_);
    close(wakeRead_);
    close(wakeWrite_);
}

void LoopbackGameServer::Wake() {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = write(wakeWrite_, &byte, 1);
}

void LoopbackGameServer::DrainWake() {
    char drain[64];
    while (read(wakeRead_, drain, sizeof drain) > 0) {
    }
}

void LoopbackGameServer::Send(std::string bytes, std::size_t chunk) {
    {
        std::lock_guard lock(lock_);
        commands_.push_back({Command::Kind::Write, std::move(bytes), chunk});
    }
    Wake();
}

void LoopbackGameServer::CloseClient() {
    {
        std::lock_guard lock(lock_);
        commands_.push_back({Command::Kind::Close, {}, 0});
    }
    Wake();
}

// Sends no wake byte, so a poll already watching the client may still lead to one more read before
// the flag is seen.
void LoopbackGameServer::StopReading() {
    std::lock_guard lock(lock_);
    reading_ = false;
}

void LoopbackGameServer::ResumeReading() {
    {
        std::lock_guard lock(lock_);
        reading_ = true;
    }
    // The thread may be in a poll that leaves the client out, so it has to be woken to add it
    // again.
    Wake();
}

// clients_ counts connections accepted since the start, not open ones: a count of 2 waits for the
// second connection even if the first has closed.
bool LoopbackGameServer::WaitForClients(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, timeout, [&] { return clients_ >= count; });
}

// Returns the whole log, across clients, so the result can hold more than count frames, or fewer
// after a timeout.
std::vector<RequestFrame> LoopbackGameServer::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(lock_);
    changed_.wait_for(lock, timeout, [&] { return frames_.size() >= count; });
    return frames_;
}

bool LoopbackGameServer::WaitForClientGone(std::chrono::milliseconds timeout) {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, timeout, [&] { return clientGone_; });
}

std::size_t LoopbackGameServer::bytesReceived() const {
    std::lock_guard lock(lock_);
    return bytesReceived_;
}

void LoopbackGameServer::Run() {
    for (;;) {
        bool reading = false;
        {
            std::lock_guard lock(lock_);
            if (stopping_) return;
            reading = reading_;
        }
        // Runs before poll, so echo answers queued by the last read, and commands that waited for
        // a client, go out without a wake byte.
        RunCommands();
        pollfd fds[3] = {{wakeRead_, POLLIN, 0}, {listener_, POLLIN, 0}, {client_, POLLIN, 0}};
        // While reading is off the client socket is not polled: its data stays in the kernel
        // buffer until TCP holds the sender back, and a close by the client goes unnoticed.
        const nfds_t count = client_ >= 0 && reading ? 3 : 2;
        if (poll(fds, count, -1) < 0 && errno != EINTR) return;
        if (fds[0].revents != 0) DrainWake();
        if (fds[1].revents != 0) AcceptClient();
        // If AcceptClient has just replaced the client, this event belonged to the old socket; the
        // new one is non-blocking, so recv can simply report EAGAIN.
        if (count == 3 && fds[2].revents != 0) ReadClient();
    }
}

void LoopbackGameServer::AcceptClient() {
    const int accepted = accept(listener_, nullptr, nullptr);
    if (accepted < 0) return;
    // Must come before the lock below, because DropClient takes the same non-recursive mutex.
    DropClient();
    client_ = accepted;
    setNonBlocking(client_);
    const int on = 1;
    // Turns off Nagle's algorithm, which could hold small writes back and join them.
    setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::lock_guard lock(lock_);
    ++clients_;
    // Per-client state starts afresh, or half a frame from the old client would be glued to the
    // new one's first bytes. frames_ and bytesReceived_ carry on across clients.
    clientFrames_ = 0;
    inbound_.clear();
    clientGone_ = false;
    changed_.notify_all();
}

void LoopbackGameServer::DropClient() {
    if (client_ < 0) return;
    close(client_);
    client_ = -1;
    std::lock_guard lock(lock_);
    clientGone_ = true;
    changed_.notify_all();
}

void LoopbackGameServer::ReadClient() {
    char buffer[65536];
    const ssize_t count = recv(client_, buffer, sizeof buffer, 0);
    // A count of 0 means the peer closed its side; EAGAIN and EINTR only mean there is nothing to
    // take now.
    if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) {
        DropClient();
        return;
    }
    if (count < 0) return;
    std::lock_guard lock(lock_);
    bytesReceived_ += static_cast<std::size_t>(count);
    inbound_.append(buffer, static_cast<std::size_t>(count));
    ParseFrames();
    changed_.notify_all();
}

// Called with the lock held; echo answers are queued as commands.
void LoopbackGameServer::ParseFrames() {
    constexpr std::size_t kHeader = 10;
    while (inbound_.size() >= kHeader) {
        const std::uint32_t length = getU32(inbound_.data());
        // An incomplete frame stays in inbound_ for the next read. With length 5 a frame needs 15
        // bytes: 12 received bytes wait, while 20 yield one frame and leave 5.
        if (inbound_.size() < kHeader + length) return;
        RequestFrame frame;
        frame.type = static_cast<std::uint16_t>(static_cast<unsigned char>(inbound_[4]) |
                                                (static_cast<unsigned char>(inbound_[5]) << 8));
        frame.sequence = getU32(inbound_.data() + 6);
        frame.payload = inbound_.substr(kHeader, length);
        inbound_.erase(0, kHeader + length);
        // Counted before the echo is built, so a client's first answer carries sequenceIDb 1.
        ++clientFrames_;
        if (options_.echo) {
            // Pushed directly because Send would lock lock_ again and deadlock.
            commands_.push_back(
                {Command::Kind::Write, EncodeResponse({frame.type, frame.sequence, clientFrames_, frame.payload}), 0});
        }
        // Moved only after the echo has copied the payload.
        frames_.push_back(std::move(frame));
    }
}

// Takes one command at a time and releases the lock before writing, so callers can queue more
// meanwhile. When a close or a failed write drops the client, the loop ends and the remaining
// commands wait for the next client.
void LoopbackGameServer::RunCommands() {
    while (client_ >= 0) {
        Command command;
        {
            std::lock_guard lock(lock_);
            if (commands_.empty() || stopping_) return;
            command = std::move(commands_.front());
            commands_.pop_front();
        }
        if (command.kind == Command::Kind::Close || !WriteAll(command.bytes, command.chunk)) DropClient();
    }
}

bool LoopbackGameServer::WriteAll(const std::string& bytes, std::size_t chunk) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Ten bytes with chunk 4 go out as 4, 4 and 2, with a pause after each of the first two.
        const std::size_t piece = chunk == 0 ? bytes.size() - done : std::min(chunk, bytes.size() - done);
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that would end the test process.
        const ssize_t count = send(client_, bytes.data() + done, piece, MSG_NOSIGNAL);
        if (count > 0) {
            done += static_cast<std::size_t>(count);
            if (chunk != 0 && done < bytes.size()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (count < 0 && errno != EAGAIN && errno != EINTR) return false;
        // Reached when the send buffer is full: waits up to 100 ms for room, then the loop retries
        // from done.
        pollfd fds[2] = {{client_, POLLOUT, 0}, {wakeRead_, POLLIN, 0}};
        poll(fds, 2, 100);
        if (fds[1].revents != 0) DrainWake();
        std::lock_guard lock(lock_);
        if (stopping_) return false;
    }
    return true;
}

}  // namespace testsupport
