/*
 * Carries one connection from host lookup to its last byte, on the calling thread.
 * ConnectAttempt::Run has connect resolve the host, install the link in the shared state and wait
 * for the connection; read then pulls in bytes until the stream ends. Results leave as events
 * raised on the state, and each message carries the serial of its connection. Once the link is
 * closed on this side, an exception ends the attempt without an event.
 */
#include "net/ConnectAttempt.h"

#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/services/Debug.h"
#include "net/FrameReader.h"
#include "net/HostResolver.h"
#include "net/SocketConnectionState.h"
#include "net/SocketException.h"
#include "net/WireFormat.h"

namespace {

using engine::Debug;
using State = SocketConnectionState;

void raiseError(State& state, std::string text) { state.Raise(NSEvent(NSEventType::Error, std::move(text))); }

std::string tooLargeText(std::uint32_t size) {
    return fmt::format("Inbound frame of {0} bytes is over the limit of {1} bytes", size, WireFormat::kMaxInboundPayload);
}

// The receive loop of one connected client: every chunk goes through the frame reader, and a
// large payload is read straight into its own buffer.
void readUntilClosed(State& state, TcpLink& link, std::uint64_t serial) {
    FrameReader reader;
    std::vector<std::uint8_t> chunk(ConnectAttempt::kReceiveBufferSize);
    const FrameReader::OnMessage deliver = [&state, serial](NSMessage&& message) {
        NSEvent event(NSEventType::Message, message.Type, message.SequenceIDf, message.SequenceIDb,
                      LuaByteBuffer(std::move(message.Data)), "");
        event.Connection = serial;
        state.Raise(std::move(event));
    };
    for (;;) {
        const std::span<std::uint8_t> remainder = reader.PayloadRemainder();
        // A direct read is used only while at least a whole chunk is missing, and it cannot run
        // past the payload into the next frame. With 20,466 bytes of a 50,000-byte payload in
        // place, 29,534 are missing and the read is direct; below 20,480 the chunk takes over and
        // may also pick up following frames.
        const bool straight = remainder.size() >= chunk.size();
        const std::size_t count = link.Read(straight ? remainder : std::span<std::uint8_t>(chunk));
        if (count == 0) {
            // Closed on this side (Disconnect, a newer Connect, Dispose): that is no news.
            if (link.closed()) return;
            Debug::Log("HandleDataReceived:OnClosed_0");
            state.CloseStep();
            return;
        }
        // Updated for any bytes, even a fraction of a frame, not just for complete messages.
        state._lastReceiveTime = state._currTime.load();
        if (straight) {
            reader.Commit(count, deliver);
        } else if (reader.Feed(std::span<const std::uint8_t>(chunk.data(), count), deliver) == FrameReader::Status::TooLarge) {
            // The oversized payload is not skipped, so the start of the next frame cannot be found
            // and the connection has to end here.
            raiseError(state, tooLargeText(reader.announcedSize()));
            link.Close();
            state.CloseStep();
            return;
        }
    }
}

// readUntilClosed runs CloseStep itself where one is due, so the normal path returns early and
// does not repeat it. An exception on a link still open is logged and then handled like a close by
// the peer, without an Error event.
void read(State& state, TcpLink& link, std::uint64_t serial) {
    try {
        readUntilClosed(state, link, serial);
        return;
    } catch (const SocketException& failure) {
        if (link.closed()) return;
        Debug::Log(std::string("HandleDataReceived:SocketException-") + failure.what());
    } catch (const std::exception& failure) {
        if (link.closed()) return;
        Debug::Log(std::string("HandleDataReceived:Exception-") + failure.what());
    }
    Debug::Log("HandleDataReceived:OnClosed_0");
    state.CloseStep();
}

std::shared_ptr<TcpLink> makeClient(const ConnectRequest& request) {
    const std::vector<ResolvedAddress> addresses = HostResolver::Resolve(request.host, request.port);
    for (const ResolvedAddress& address : addresses) Debug::Log("[SockentConnection] IPAddress: " + address.text);
    // The resolver may return an empty list without throwing, and front() below needs an entry.
    // Only that first address is tried; the others are just logged.
    if (addresses.empty()) throw std::runtime_error(fmt::format("No address found for host '{0}'", request.host));
    const ResolvedAddress& first = addresses.front();
    Debug::Log(first.family == AF_INET6 ? "[SockentConnection] Connect InterNetworkV6"
                                        : "[SockentConnection] Connect InterNetwork");
    auto link = std::make_shared<TcpLink>(first);
    link->SetReceiveBufferSize(ConnectAttempt::kReceiveBufferSize);
    return link;
}

// Connects; true when connected and the Connected event is raised.
bool connect(State& state, const ConnectRequest& request, std::shared_ptr<TcpLink>& link, std::uint64_t& serial) {
    state.Disconnect();
    // Clear below does not lift a pause left by an earlier write time-out, so it is lifted here.
    state._sender.Resume();
    link = makeClient(request);
    // A refused link ends the attempt without an event, before the queues are emptied below.
    if (!state.InstallLink(link, request.attempt, serial)) return false;
    state._sender.Clear();
    state.ClearNetworkEvents();
    switch (link->Connect(std::chrono::seconds(request.timeoutSeconds))) {
        case TcpLink::ConnectOutcome::Cancelled: return false;
        case TcpLink::ConnectOutcome::TimedOut:
            Debug::Log(fmt::format("[SockentConnection] connectcallback: Connect Timed out, timeout:{0}", request.timeoutSeconds));
            state.DisconnectIfCurrent(link.get());
            state.Raise(NSEvent(NSEventType::ConnectTimedout, ""));
            return false;
        case TcpLink::ConnectOutcome::Connected: break;
    }
    link->SetSendTimeout(state._sendTimeOut);
    link->SetSendBufferSize(ConnectAttempt::kSendBufferSize);
    state.Raise(NSEvent(NSEventType::Connected, ""));
    return true;
}

}  // namespace

void ConnectAttempt::Run(const std::shared_ptr<SocketConnectionState>& state, const ConnectRequest& request) {
    std::shared_ptr<TcpLink> link;
    std::uint64_t serial = 0;
    try {
        if (!connect(*state, request, link, serial)) return;
    } catch (const SocketException& failure) {
        // The link is still null when the lookup failed, so that error is always raised.
        if (link && link->closed()) return;
        raiseError(*state, failure.Text());
        return;
    } catch (const std::exception& failure) {
        if (link && link->closed()) return;
        raiseError(*state, failure.what());
        Debug::LogError(std::string("[SockentConnection] Connect: Failed to create TcpClient:\n") + failure.what());
        return;
    }
    read(*state, *link, serial);
}
