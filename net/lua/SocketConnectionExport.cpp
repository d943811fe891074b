/*
 * Binds the socket connection class to a Lua state, with its base class declared first so that the
 * Base link has something to refer to. Scripts get a connection from the static Create, drive it
 * through the bound methods, and read its state through properties. Events appear twice: as fields
 * holding the handlers and as delegates named without the On prefix.
 */
#include "net/lua/SocketConnectionExport.h"


#include "core/DontDestroyOnLoad.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/scene/Behaviour.h"
#include "net/SocketConnection.h"

void SocketConnectionExport::Register(lua_State* L) {
    // Declared again here so the class binds on its own; a second declaration keeps the first.
    LuaClass<DontDestroyOnLoad>(L, "DontDestroyOnLoad").Base<engine::Behaviour>();
    // Disconnect carries a default of false, so a script may leave that argument out. SendTimeout
    // and ConnectionTimeout have a getter and a setter; the other properties have a getter alone.
    // The six delegates match the six fields by name, so an event added to one group needs its
    // partner in the other.
    LuaClass<SocketConnection>(L, kName)
        .Base<DontDestroyOnLoad>()
        .Static("Create", [] { return SocketConnection::Create(); })
        .Method("NextSequence", &SocketConnection::NextSequence)
        .Method("Connect", &SocketConnection::Connect)
        .Method("Send", &SocketConnection::Send)
        .Method("CancelCurrentSend", &SocketConnection::CancelCurrentSend)
        .Method("ResumeSend", &SocketConnection::ResumeSend)
        .Method("Disconnect", &SocketConnection::Disconnect, LuaDefaults(false))
        .Method("Dispose", &SocketConnection::Dispose)
        .Field("OnSocketConnected", &SocketConnection::OnSocketConnected)
        .Field("OnSendTimedout", &SocketConnection::OnSendTimedout)
        .Field("OnConnectTimedout", &SocketConnection::OnConnectTimedout)
        .Field("OnSocketDisconnected", &SocketConnection::OnSocketDisconnected)
        .Field("OnSocketError", &SocketConnection::OnSocketError)
        .Field("OnSocketMessage", &SocketConnection::OnSocketMessage)
        .Property("SendTimeout", &SocketConnection::SendTimeout, &SocketConnection::SetSendTimeout)
        .Property("ConnectionTimeout", &SocketConnection::ConnectionTimeout, &SocketConnection::SetConnectionTimeout)
        .Property("Host", &SocketConnection::Host)
        .Property("Port", &SocketConnection::Port)
        .Property("IsSocketConnected", &SocketConnection::IsSocketConnected)
        .Property("IsClosed", &SocketConnection::IsClosed)
        .Property("IsDisposed", &SocketConnection::IsDisposed)
        .Property("LastSendTime", &SocketConnection::LastSendTime)
        .Property("LastReceiveTime", &SocketConnection::LastReceiveTime)
        .Delegate("SocketMessage")
        .Delegate("SocketError")
        .Delegate("SocketDisconnected")
        .Delegate("ConnectTimedout")
        .Delegate("SendTimedout")
        .Delegate("SocketConnected");
}
