#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/DontDestroyOnLoad.h"
#include "core/LuaByteBuffer.h"
#include "net/SequenceCounter.h"
#include "net/SocketRecords.h"

class SocketConnectionState;

// The client side of the game-server socket: one TCP connection with framed binary messages
// both ways. Network work runs on worker threads; every outcome reaches the delegates on the
// main thread, in the order it happened, during the per-frame drain. It lives on a scene object
// of its own that survives scene loads; Create makes one.
//
// Every member is called on the main thread.
class SocketConnection : public DontDestroyOnLoad {
    ENGINE_COMPONENT_TYPE(SocketConnection)
public:
    using SocketConnected = std::function<void(SocketConnection* sc)>;
    using SendTimedout = std::function<void(SocketConnection* sc)>;
    using ConnectTimedout = std::function<void(SocketConnection* sc)>;
    using SocketDisconnected = std::function<void(SocketConnection* sc)>;
    using SocketError = std::function<void(SocketConnection* sc, const std::string& errorText)>;
    using SocketMessage = std::function<void(SocketConnection* sc, std::uint16_t messageID, std::uint32_t sequenceIDf,
                                             std::uint32_t sequenceIDb, const LuaByteBuffer& message)>;

    static constexpr const char* kObjectName = "SocketConnection";
    static constexpr const char* kDisposedName = "SockentConnection";
    static constexpr int kDefaultConnectionTimeout = 10;
    static constexpr int kDefaultSendTimeout = 15'000;

    SocketConnection();
    ~SocketConnection() override;

    static SocketConnection* Create();

    std::uint32_t NextSequence() { return _sendSequencef.Next(); }
    // Starts a connection attempt; the first call also starts the worker threads and sets the
    // time-outs to their defaults. Throws ObjectDisposedError once disposed.
    void Connect(const std::string& host, std::uint16_t port);
    // Queues a frame; dropped without a word while not connected.
    void Send(std::uint16_t type, std::uint32_t sequenceIDf, LuaByteBuffer data);
    void CancelCurrentSend();
    void ResumeSend();
    // Closes the connection; `force` also raises Disconnected (once in the object's life).
    void Disconnect(bool force = false);
    // Ends the object for good: stops the threads and destroys its scene object. No event.
    void Dispose();

    SocketConnected OnSocketConnected;
    SendTimedout OnSendTimedout;
    ConnectTimedout OnConnectTimedout;
    SocketDisconnected OnSocketDisconnected;
    SocketError OnSocketError;
    SocketMessage OnSocketMessage;

    int SendTimeout() const;
    void SetSendTimeout(int milliseconds);
    int ConnectionTimeout() const { return _connectionTimeout; }
    void SetConnectionTimeout(int seconds) { _connectionTimeout = seconds; }
    const std::string& Host() const { return _host; }
    std::uint16_t Port() const { return _port; }
    bool IsSocketConnected() const;
    bool IsClosed() const;
    bool IsDisposed() const;
    float LastSendTime() const;
    float LastReceiveTime() const;

    // True while a connect attempt is running (connecting or reading) or an event raised on the
    // network side has not been drained yet: lets a host wait until a connection settles.
    bool HasPendingWork() const;

    void Update() override;
    void OnDestroy() override;

private:
    void Initialise();
    void StartConnectThread(std::uint64_t attempt);
    void ProcessEvents();
    void Dispatch(const NSEvent& event);
    void StopWorkers();

    std::shared_ptr<SocketConnectionState> _state;
    std::thread _sendThread;
    std::thread _processThread;
    SequenceCounter _sendSequencef;
    bool _isInitialize = false;
    std::string _host;
    std::uint16_t _port = 0;
    int _connectionTimeout = 0;
};
