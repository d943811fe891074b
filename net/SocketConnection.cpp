/*
 * Runs the main-thread side of a socket client, handing work to its threads through one shared
 * state object. Connect launches a detached thread per attempt, Send queues a frame and signals
 * the send thread, and Update drains the resulting events into the delegates. Connect has to come
 * first, because its first call starts the two long-lived threads. Dispose, OnDestroy and the
 * destructor all go through StopWorkers, which tolerates being repeated.
 */
#include "net/SocketConnection.h"

#include <chrono>
#include <limits>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/services/Debug.h"
#include "net/ConnectAttempt.h"
#include "net/ObjectDisposedError.h"
#include "net/SocketConnectionState.h"
#include "net/SocketWorkers.h"
#include "net/WireFormat.h"

namespace {

// Connect threads normally end at once when their client is closed; one stuck in a name lookup
// is left to finish on its own (it holds only the shared state).
constexpr std::chrono::milliseconds kConnectThreadWait{2000};

}  // namespace

SocketConnection::SocketConnection() : _state(std::make_shared<SocketConnectionState>()) {}

SocketConnection::~SocketConnection() { StopWorkers(); }

SocketConnection* SocketConnection::Create() {
    return engine::GameObject::Create(kObjectName)->AddComponent<SocketConnection>();
}

void SocketConnection::Initialise() {
    _connectionTimeout = kDefaultConnectionTimeout;
    SetSendTimeout(kDefaultSendTimeout);
    // From here the getters return -1, not the state's initial 0, until a newer time is stored.
    _state->_lastSendTime = -1;
    _state->_lastReceiveTime = -1;
    // Marked first: the threads are started once per object, even if starting one fails.
    _isInitialize = true;
    if (!IsDisposed()) {
        _sendThread = std::thread(&SocketWorkers::SendLoop, _state);
        _processThread = std::thread(&SocketWorkers::ProcessLoop, _state);
    }
}

void SocketConnection::Connect(const std::string& host, std::uint16_t port) {
    // Time-outs set before the first call are overwritten here: an earlier SetConnectionTimeout(3)
    // ends up as 10.
    if (!_isInitialize) Initialise();
    if (IsDisposed()) throw ObjectDisposedError(kDisposedName);
    _host = host;
    _port = port;
    // Raising the number makes older attempts stale: once it is 2, InstallLink refuses the client
    // of attempt 1.
    StartConnectThread(++_state->_latestAttempt);
    engine::Debug::Log(fmt::format("[SockentConnection] GameConnect: {0}:{1}, GameConnect: connection created", host, port));
}

void SocketConnection::StartConnectThread(std::uint64_t attempt) {
    ConnectRequest request{_host, _port, _connectionTimeout, attempt};
    // Counted here rather than inside the thread, or a disposal right after this could find zero
    // and not wait for it.
    _state->WorkerStarted();
    try {
        // The lambda owns a copy of the shared pointer and does not capture this, so the component
        // may be destroyed while the thread still runs.
        std::thread([state = _state, request = std::move(request)] {
            try {
                ConnectAttempt::Run(state, request);
            } catch (...) {
                engine::Debug::LogError("[SockentConnection] unexpected failure in the connect thread");
            }
            state->WorkerEnded();
        }).detach();
    } catch (...) {
        // No thread was started, so the count has to be taken back here.
        _state->WorkerEnded();
        throw;
    }
}

void SocketConnection::Send(std::uint16_t type, std::uint32_t sequenceIDf, LuaByteBuffer data) {
    if (IsDisposed() || !_state->IsConnected()) return;
    // NSSendData casts the size to 32 bits, so the limit is tested before that and leaves room for
    // the header. A larger payload throws with nothing queued.
    if (data.bytes.size() > std::numeric_limits<std::uint32_t>::max() - WireFormat::kRequestHeaderSize) {
        throw std::length_error(fmt::format("a payload of {0} bytes does not fit in one frame", data.bytes.size()));
    }
    _state->_sender.Enqueue(NSSendData(type, sequenceIDf, std::move(data.bytes)));
    _state->_sendEvent.Set();
}

void SocketConnection::CancelCurrentSend() {
    if (IsDisposed() || !_state->IsConnected()) return;
    _state->_sender.CancelHead();
    _state->_sendEvent.Set();
}

void SocketConnection::ResumeSend() {
    if (IsDisposed() || !_state->IsConnected()) return;
    _state->_sender.Resume();
    _state->_sendEvent.Set();
}

void SocketConnection::Disconnect(bool force) {
    _state->Disconnect();
    if (force) _state->CloseStep();
}

void SocketConnection::Dispose() {
    if (IsDisposed()) return;
    StopWorkers();
    if (engine::IsAlive(gameObject())) engine::Object::Destroy(gameObject());
}

void SocketConnection::OnDestroy() { StopWorkers(); }

void SocketConnection::StopWorkers() {
    // The flag goes up before the signals, so a woken thread sees it and leaves its loop. Each
    // step frees a different wait: MarkDisposed ends a retry pause, the send event an idle send
    // thread, Disconnect a write blocked on the network, and the message event the process thread.
    if (!_state->_isDisposed) {
        _state->MarkDisposed();
        _state->_sendEvent.Set();
        Disconnect(false);
        _state->_msgEvent.Set();
    }
    // Not joinable when Connect was never called or an earlier call has already joined it.
    if (_sendThread.joinable()) _sendThread.join();
    if (_processThread.joinable()) _processThread.join();
    _state->WaitForWorkers(kConnectThreadWait);
}

int SocketConnection::SendTimeout() const { return _state->_sendTimeOut; }

void SocketConnection::SetSendTimeout(int milliseconds) {
    _state->_sendTimeOut = milliseconds;
    // The local shared pointer keeps the link alive during the call. A write already waiting keeps
    // its old limit; its next wait uses the new one.
    if (const std::shared_ptr<TcpLink> link = _state->Link()) link->SetSendTimeout(milliseconds);
}

bool SocketConnection::IsSocketConnected() const { return _state->IsConnected(); }
bool SocketConnection::IsClosed() const { return _state->_isClosed; }
bool SocketConnection::IsDisposed() const { return _state->_isDisposed; }
float SocketConnection::LastSendTime() const { return _state->_lastSendTime; }
float SocketConnection::LastReceiveTime() const { return _state->_lastReceiveTime; }
bool SocketConnection::HasPendingWork() const { return _state->Busy(); }

void SocketConnection::Update() { ProcessEvents(); }
