#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A frame the client sent: 10-byte header (Length, Type, SequenceIDf) and payload.
struct RequestFrame {
    std::uint16_t type = 0;
    std::uint32_t sequence = 0;
    std::string payload;
    friend bool operator==(const RequestFrame&, const RequestFrame&) = default;
};

// A frame for the client: 14-byte header (Size, Type, SequenceIDf, SequenceIDb) and payload.
struct ResponseFrame {
    std::uint16_t type = 0;
    std::uint32_t sequenceIDf = 0;
    std::uint32_t sequenceIDb = 0;
    std::string payload;
};

std::string EncodeResponse(const ResponseFrame& frame);
// A header alone, announcing `size` payload bytes.
std::string EncodeResponseHeader(std::uint32_t size, std::uint16_t type, std::uint32_t sequenceIDf,
                                 std::uint32_t sequenceIDb);
std::string EncodeRequest(const RequestFrame& frame);

// A game server on the loopback interface (127.0.0.1 or ::1, a port the system picks) for the
// connection tests. It serves one client at a time (a new one replaces the old), parses the
// client's frames, and writes what the test queues: in one write, or a few bytes per write.
class LoopbackGameServer {
public:
    enum class Family { IPv4, IPv6 };
    struct Options {
        Family family = Family::IPv4;
        // Answer every frame with a frame of the same type and payload, SequenceIDf = the
        // request's sequence and SequenceIDb = how many frames this client sent so far.
        bool echo = false;
        // Receive buffer of the accepted sockets in bytes; 0 keeps the system's.
        int receiveBuffer = 0;
    };

    LoopbackGameServer();
    explicit LoopbackGameServer(Options options);
    ~LoopbackGameServer();
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

    const std::string& host() const { return host_; }
    std::uint16_t port() const { return port_; }

    // Queues bytes for the current or next client: `chunk` bytes per write (0: one write), with a
    // short pause after each partial write so the pieces reach the client apart.
    void Send(std::string bytes, std::size_t chunk = 0);
    // Closes the client's connection once everything queued before has been written.
    void CloseClient();
    void StopReading();
    void ResumeReading();

    // Bounded waits; each returns what it has when the time is up.
    bool WaitForClients(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    std::vector<RequestFrame> WaitForFrames(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // True once the current client closed its side (or was replaced).
    bool WaitForClientGone(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    std::size_t bytesReceived() const;

private:
    struct Command {
        enum class Kind { Write, Close } kind;
        std::string bytes;
        std::size_t chunk = 0;
    };

    void Run();
    void Wake();
    void DrainWake();
    void AcceptClient();
    void DropClient();
    void ReadClient();
    void RunCommands();
    bool WriteAll(const std::string& bytes, std::size_t chunk);
    void ParseFrames();

    Options options_;
    std::string host_;
    std::uint16_t port_ = 0;
    int listener_ = -1;
    int client_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Command> commands_;
    std::vector<RequestFrame> frames_;
    std::string inbound_;
    std::size_t bytesReceived_ = 0;
    std::size_t clients_ = 0;
    std::uint32_t clientFrames_ = 0;
    bool reading_ = true;
    bool clientGone_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace testsupport
