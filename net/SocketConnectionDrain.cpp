#include <deque>
#include <exception>
#include <utility>

#include "core/VQRLog.h"
#include "engine/scene/Time.h"
#include "engine/services/Debug.h"
#include "net/SocketConnection.h"
#include "net/SocketConnectionState.h"

namespace {

// The delegate is copied first: a script may replace or clear the field while its own call runs.
template <class F, class... A>
void callDelegate(const F& field, A&&... args) {
    const F delegate = field;
    if (!delegate) return;
    try {
        delegate(std::forward<A>(args)...);
    } catch (const std::exception& failure) {
        VQRLog::LogException(SocketConnection::kTypeName, failure);
    } catch (...) {
        VQRLog::Error(SocketConnection::kTypeName, "unknown exception in a delegate");
    }
}

}  // namespace

void SocketConnection::ProcessEvents() {
    std::deque<NSEvent> events = _state->_queue.TakeAll();
    for (const NSEvent& event : events) {
        _state->EventDelivered();
        // A delegate may dispose the object; nothing reaches the scripts after that.
        if (!IsDisposed()) Dispatch(event);
    }
    _state->_currTime = engine::Time::time();
}

void SocketConnection::Dispatch(const NSEvent& event) {
    using engine::Debug;
    switch (event.Type) {
        case NSEventType::ConnectTimedout:
            Debug::Log("[SockentConnection] ProcessEvent: Connection Timedout");
            callDelegate(OnConnectTimedout, this);
            break;
        case NSEventType::SendTimedout:
            Debug::Log("[SockentConnection] ProcessEvent: Sending Timedout");
            callDelegate(OnSendTimedout, this);
            break;
        case NSEventType::Connected:
            Debug::Log("[SockentConnection] ProcessEvent: Connection to GameServer");
            callDelegate(OnSocketConnected, this);
            break;
        case NSEventType::Disconnected:
            Debug::Log("[SockentConnection] ProcessEvent: Disconnected from Game");
            callDelegate(OnSocketDisconnected, this);
            break;
        case NSEventType::Message:
            // Only for the client that is still the current one: a Disconnect or a new Connect
            // drops the messages of the old connection that were still queued.
            if (event.Connection != 0 && event.Connection == _state->LinkSerial()) {
                callDelegate(OnSocketMessage, this, event.MessageID, event.SequenceIDf, event.SequenceIDb, event.Message);
            }
            break;
        case NSEventType::Error:
            Debug::Log("[SockentConnection] ProcessEvent: game error: " + event.ErrorText);
            callDelegate(OnSocketError, this, event.ErrorText);
            break;
        case NSEventType::Connecting: break;
    }
}
