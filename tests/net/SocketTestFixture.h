/*
 * Records the delegate calls of one SocketConnection in the order they happen and offers waits
 * that tick the world until the record, or the connection, meets a condition. The constructor
 * creates the connection and installs the recorders; a test then connects, acts, waits and reads
 * the record through Types, Messages or Count. A wait that runs out of time returns false and
 * fails nothing by itself, so callers have to assert on it.
 */
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "net/SocketConnection.h"
#include "tests/support/WorldTest.h"

namespace nettest {

using namespace std::chrono_literals;

// One delegate call as the scripts would see it.
struct Seen {
    // The recorders each set a type of their own, so this default never appears in the record.
    NSEventType type = NSEventType::Connecting;
    std::string text{};
    std::uint16_t messageID = 0;
    std::uint32_t sequenceIDf = 0;
    std::uint32_t sequenceIDb = 0;
    std::string payload{};
};

// A connection on its own object in a fresh world, with every delegate recorded. Waits tick the
// world until a condition holds, for a few seconds at most.
class SocketTest : public testsupport::WorldTest {
protected:
    SocketTest() : sc(SocketConnection::Create()) { Record(); }

    // The lambdas capture the fixture, so they must not be called after it is gone. Assigning a
    // delegate again in a test replaces its recorder.
    void Record() {
        sc->OnSocketConnected = [this](SocketConnection*) { seen.push_back({NSEventType::Connected, ""}); };
        sc->OnSendTimedout = [this](SocketConnection*) { seen.push_back({NSEventType::SendTimedout, ""}); };
        sc->OnConnectTimedout = [this](SocketConnection*) { seen.push_back({NSEventType::ConnectTimedout, ""}); };
        sc->OnSocketDisconnected = [this](SocketConnection*) { seen.push_back({NSEventType::Disconnected, ""}); };
        sc->OnSocketError = [this](SocketConnection*, const std::string& text) {
            seen.push_back({NSEventType::Error, text});
        };
        sc->OnSocketMessage = [this](SocketConnection*, std::uint16_t id, std::uint32_t f, std::uint32_t b,
                                     const LuaByteBuffer& message) {
            // The bytes are copied into a string, so the record does not depend on the buffer
            // after the call.
            seen.push_back({NSEventType::Message, "", id, f, b, std::string(message.view())});
        };
    }

    bool TickUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        // The condition is tested before the first tick, so one that already holds costs no frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    std::size_t Count(NSEventType type) const {
        std::size_t count = 0;
        for (const Seen& s : seen) count += s.type == type ? 1 : 0;
        return count;
    }
    // Counts from the start of the test, not from this call: waiting for a second Disconnected
    // needs a count of 2.
    bool WaitFor(NSEventType type, std::size_t count = 1) {
        return TickUntil([&] { return Count(type) >= count; });
    }
    // Until no connect attempt runs and every event raised has been delivered.
    bool Settle() {
        return TickUntil([&] { return !sc->HasPendingWork(); });
    }

    std::vector<NSEventType> Types() const {
        std::vector<NSEventType> types;
        for (const Seen& s : seen) types.push_back(s.type);
        return types;
    }
    std::vector<Seen> Messages() const {
        std::vector<Seen> messages;
        for (const Seen& s : seen) {
            if (s.type == NSEventType::Message) messages.push_back(s);
        }
        return messages;
    }

    // Connects and ticks until Connected has been delivered.
    bool ConnectTo(const std::string& host, std::uint16_t port) {
        // An earlier Connected in the record satisfies the wait below at once, so a second call in
        // one test does not prove a new connection.
        sc->Connect(host, port);
        return WaitFor(NSEventType::Connected);
    }

    // Not deleted here: it is a component and goes with its scene object.
    SocketConnection* sc;
    std::vector<Seen> seen;
};

// The view carries the length of the string, so zero bytes in the text do not cut it short.
inline LuaByteBuffer Bytes(const std::string& text) { return LuaByteBuffer(std::string_view(text)); }

}  // namespace nettest
