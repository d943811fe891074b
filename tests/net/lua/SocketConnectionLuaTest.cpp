/*
 * Checks SocketConnection as Lua scripts use it, against a loopback server. The constructor
 * registers the binding and publishes HOST and PORT; scripts create a connection and assign
 * delegates, which run while the C++ side ticks frames and leave their results in globals. Script
 * failures are collected in recorder.reports. Where no delegate may run there is no global to wait
 * for, so that test watches the engine log instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "net/SocketConnection.h"
#include "net/lua/SocketConnectionExport.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/LoopbackGameServer.h"
#include "tests/support/LuaTestSupport.h"

namespace {

using namespace std::chrono_literals;
using testsupport::LoopbackGameServer;

class SocketConnectionLua : public luatest::LuaKitTest {
protected:
    // Members are initialized before this body runs, so the server already has its host and port
    // although it is declared further down.
    SocketConnectionLua() {
        SocketConnectionExport::Register(L);
        LuaCall::Run(L, "HOST, PORT = '" + server.host() + "', " + std::to_string(server.port()), "=setup");
    }

    bool TickUntil(const char* global) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (IsNil(global)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    LoopbackGameServer server{{LoopbackGameServer::Family::IPv4, true}};
};

TEST_F(SocketConnectionLua, ScriptSendsAFrameAndGetsTheReplyInItsDelegate) {
    // The frame is sent from the connected delegate because frames sent before that point are
    // dropped. The first NextSequence gives 1, which comes back as f, and b is 1 for the server's
    // first answer. The table passed along with the function arrives as self.
    ASSERT_TRUE(Run(R"(
        sc = SocketConnection.Create()
        sc.OnSocketConnected = function(c) c:Send(7, c:NextSequence(), "ping\0pong") end
        sc.OnSocketMessage = SocketConnection.SocketMessage(function(self, c, id, f, b, msg)
            got = { tag = self.tag, same = (c == sc), id = id, f = f, b = b, msg = msg }
        end, { tag = "owner" })
        sc:Connect(HOST, PORT)
        timeout = sc.SendTimeout
    )"));
    ASSERT_TRUE(TickUntil("got"));
    // The length check proves that the zero byte survived both directions: 4 + 1 + 4 = 9.
    ASSERT_TRUE(Run(R"(
        ok = got.tag == "owner" and got.same and got.id == 7 and got.f == 1 and got.b == 1
             and got.msg == "ping\0pong" and #got.msg == 9
    )"));
    EXPECT_EQ(Global<bool>("ok"), true);
    EXPECT_EQ(Global<int>("timeout"), SocketConnection::kDefaultSendTimeout);
    EXPECT_TRUE(recorder.reports.empty());
}

// Dispose destroys the scene object with the component, so a later call is a script error.
TEST_F(SocketConnectionLua, ConnectAfterDisposeIsAScriptError) {
    // The script still completes, since the failing call is reported and not raised out of Run.
    // Exactly one report also shows that Create and Dispose raised none.
    ASSERT_TRUE(Run(R"(
        sc = SocketConnection.Create()
        sc:Dispose()
        sc:Connect(HOST, PORT)
    )"));
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(luatest::Contains(recorder.reports[0].message, "SocketConnection.Connect")) << recorder.reports[0].message;
}

// A delegate from an interpreter that was shut down is dropped, never entered.
TEST_F(SocketConnectionLua, DelegateOfADisposedInterpreterIsDropped) {
    ASSERT_TRUE(Run(R"(
        sc = SocketConnection.Create()
        sc.OnSocketConnected = function(c) called = true end
    )"));
    // The script's variable goes away with its interpreter, so the component is looked up in the
    // world before Dispose.
    SocketConnection* sc = nullptr;
    for (engine::GameObject* object : world.liveObjects()) {
        if (auto* found = object->GetComponent<SocketConnection>()) sc = found;
    }
    ASSERT_NE(sc, nullptr);
    interpreter->Dispose();
    testsupport::EngineLogCapture log;
    sc->Connect(server.host(), server.port());
    const auto delivered = [&] {
        for (const auto& message : log.messages()) {
            // The comparison is exact, so this text has to match the logged line letter for
            // letter.
            if (message.condition == "[SockentConnection] ProcessEvent: Connection to GameServer") return true;
        }
        return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!delivered() && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(1ms);
    }
    // Without proof that the event was processed, an unset global would say nothing about the
    // delegate being dropped.
    ASSERT_TRUE(delivered());
    EXPECT_TRUE(IsNil("called"));
    sc->Disconnect();
    // Pending work is drained while the log capture and the server still exist, within what is
    // left of the same five seconds.
    while (sc->HasPendingWork() && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(1ms);
    }
}

}  // namespace
