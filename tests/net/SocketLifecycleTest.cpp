/*
 * Drives a SocketConnection through connecting, failing, closing and disposal against loopback
 * listeners, and checks which events come out and in what order. Each table case performs some
 * actions, then the test settles the connection and compares the full list of event types, so an
 * extra event fails just as a missing one does. Time-outs need care: the first Connect on a
 * connection puts both back to their defaults, so a test that wants its own value sets it
 * afterwards. Other tests cover disposal, sequence numbers and the choice of address family.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "net/ObjectDisposedError.h"
#include "tests/net/SocketTestFixture.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/LoopbackGameServer.h"
#include "tests/support/LoopbackPorts.h"

namespace nettest {
namespace {

using testsupport::LoopbackGameServer;
using E = NSEventType;

class SocketLifecycle : public SocketTest {
public:
    using SocketTest::sc;
    using SocketTest::WaitFor;

    void Connect(const std::string& host, std::uint16_t port) { sc->Connect(host, port); }
    bool Connected() { return ConnectTo(server.host(), server.port()); }

    // The first Connect sets the time-outs to their defaults; a refused attempt gets it over with.
    void Initialise() {
        sc->Connect(refusing.host(), refusing.port());
        ASSERT_TRUE(Settle());
        // The refused attempt raised an Error of its own, which must not count among the events of
        // the test that follows.
        seen.clear();
    }

    LoopbackGameServer server;
    testsupport::RefusingPort refusing;
    // Attempts to connect here are neither accepted nor refused, which leaves them pending until
    // the time-out or a Dispose ends them.
    testsupport::FullBacklogListener silent;
};

struct LifecycleCase {
    const char* name;
    std::function<void(SocketLifecycle&)> act;
    std::vector<E> expected;
    friend void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }
};

class SocketLifecycleTable : public SocketLifecycle, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(SocketLifecycleTable, RaisesExactlyTheseEvents) {
    // An ASSERT that fails inside the action leaves just that lambda; the comparison below still
    // runs and reports the events seen so far.
    GetParam().act(*this);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Types(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SocketLifecycleTable,
    ::testing::Values(
        LifecycleCase{"RefusedGivesErrorOnly",
                      [](SocketLifecycle& t) { t.Connect(t.refusing.host(), t.refusing.port()); },
                      {E::Error}},
        LifecycleCase{"ConnectTimeOutGivesConnectTimedoutOnly",
                      [](SocketLifecycle& t) {
                          t.Initialise();
                          // Set before Initialise, this value would be overwritten by the default
                          // on the first Connect and the case would wait far longer.
                          t.sc->SetConnectionTimeout(1);
                          t.Connect(t.silent.host(), t.silent.port());
                      },
                      {E::ConnectTimedout}},
        LifecycleCase{"PeerCloseGivesOneDisconnected",
                      [](SocketLifecycle& t) {
                          ASSERT_TRUE(t.Connected());
                          t.server.CloseClient();
                      },
                      {E::Connected, E::Disconnected}},
        LifecycleCase{"TwoForcedDisconnectsGiveOneEvent",
                      [](SocketLifecycle& t) {
                          ASSERT_TRUE(t.Connected());
                          t.sc->Disconnect(true);
                          // The first call has already reported the end of this connection, so the
                          // second finds nothing left to announce.
                          t.sc->Disconnect(true);
                      },
                      {E::Connected, E::Disconnected}},
        LifecycleCase{"PlainDisconnectGivesNone",
                      [](SocketLifecycle& t) {
                          ASSERT_TRUE(t.Connected());
                          // Without the argument true, the connection closes without an event: the
                          // caller asked for the end and is not told of it.
                          t.sc->Disconnect();
                      },
                      {E::Connected}},
        LifecycleCase{"SecondConnectionEndsWithoutAnotherDisconnected",
                      [](SocketLifecycle& t) {
                          ASSERT_TRUE(t.Connected());
                          t.server.CloseClient();
                          // Waiting for this event keeps the order fixed: the first connection is
                          // over before the second Connect begins.
                          ASSERT_TRUE(t.WaitFor(E::Disconnected));
                          t.Connect(t.server.host(), t.server.port());
                          // The 2 asks for the second Connected event; the one from the first
                          // connection is still in the list and would satisfy a plain wait at
                          // once.
                          ASSERT_TRUE(t.WaitFor(E::Connected, 2));
                          t.server.CloseClient();
                          // No client event is expected for this close, so the wait has to be on
                          // the server's side.
                          ASSERT_TRUE(t.server.WaitForClientGone());
                      },
                      {E::Connected, E::Disconnected, E::Connected}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SocketLifecycle, RefusedConnectReportsTheSocketError) {
    sc->Connect(refusing.host(), refusing.port());
    ASSERT_TRUE(WaitFor(E::Error));
    // Searching backwards from position 0 can match just at the start, so this is a "begins with"
    // test; the text after the semicolon is left open.
    EXPECT_EQ(seen[0].text.rfind("+ConnectionRefused;", 0), 0u) << seen[0].text;
    EXPECT_FALSE(sc->IsSocketConnected());
}

TEST_F(SocketLifecycle, ConnectAfterDisposeFailsAndNothingMoreIsDelivered) {
    ASSERT_TRUE(ConnectTo(server.host(), server.port()));
    // The pointer is fetched before Dispose so that the object it names can be checked for life
    // afterwards.
    engine::GameObject* object = sc->gameObject();
    sc->Dispose();
    EXPECT_TRUE(sc->IsDisposed());
    EXPECT_FALSE(engine::IsAlive(object));
    // A try block is used in place of EXPECT_THROW because the name carried by the error is
    // checked as well.
    try {
        sc->Connect(server.host(), server.port());
        FAIL() << "Connect after Dispose went ahead";
    } catch (const ObjectDisposedError& failure) {
        EXPECT_EQ(failure.objectName(), "SockentConnection");
    }
    server.CloseClient();
    // The frames give a late Disconnected event the chance to come through; the list must still
    // hold the one Connected from before the disposal.
    Frames(3);
    EXPECT_EQ(Types(), std::vector{E::Connected});
}

TEST_F(SocketLifecycle, DisposeWhileConnectingEndsTheAttemptQuietly) {
    Initialise();
    // The long limit makes sure that the attempt is still pending when Dispose is called, so the
    // quiet end cannot be the work of a time-out.
    sc->SetConnectionTimeout(30);
    sc->Connect(silent.host(), silent.port());
    sc->Dispose();
    // This is checked before any frame has run, so Dispose itself must have cleared the pending
    // attempt.
    EXPECT_FALSE(sc->HasPendingWork());
    Frames(2);
    EXPECT_TRUE(seen.empty());
}

TEST_F(SocketLifecycle, FirstConnectSetsTheDefaults) {
    // Both values are set too early on purpose: the first Connect replaces them, as the checks
    // below show.
    sc->SetSendTimeout(50);
    sc->SetConnectionTimeout(3);
    ASSERT_TRUE(ConnectTo(server.host(), server.port()));
    EXPECT_EQ(sc->SendTimeout(), SocketConnection::kDefaultSendTimeout);
    EXPECT_EQ(sc->ConnectionTimeout(), SocketConnection::kDefaultConnectionTimeout);
    // -1 is the value before any traffic. Connecting alone counts neither as a send nor as a
    // receive.
    EXPECT_EQ(sc->LastSendTime(), -1.0f);
    EXPECT_EQ(sc->LastReceiveTime(), -1.0f);
    EXPECT_EQ(sc->Host(), server.host());
    EXPECT_EQ(sc->Port(), server.port());
    EXPECT_TRUE(sc->IsSocketConnected());

    sc->SetSendTimeout(1234);
    sc->Connect(server.host(), server.port());
    // A later Connect keeps the value the caller has set, so the defaults are applied once per
    // connection object and not once per attempt.
    EXPECT_EQ(sc->SendTimeout(), 1234);
}

TEST(SocketConnectionObject, LivesOnItsOwnObjectThatSurvivesSceneLoads) {
    engine::World world;
    SocketConnection* sc = SocketConnection::Create();
    EXPECT_EQ(sc->gameObject()->name(), "SocketConnection");
    world.ClearScene();
    world.Tick(0.02f);
    EXPECT_TRUE(engine::IsAlive(sc->gameObject()));
}

TEST(SocketConnectionObject, NextSequenceCountsFromOneAndSkipsZeroWhenItWraps) {
    engine::World world;
    SocketConnection* sc = SocketConnection::Create();
    EXPECT_EQ(sc->NextSequence(), 1u);
    EXPECT_EQ(sc->NextSequence(), 2u);
    EXPECT_EQ(sc->NextSequence(), 3u);

    // Starting two steps short of the wrap, the results run 0xffffffff, 1, 1, 2. Zero is passed
    // over, and 1 is returned twice in a row at that point.
    SequenceCounter counter(0xfffffffeu);
    EXPECT_EQ(counter.Next(), 0xffffffffu);
    EXPECT_EQ(counter.Next(), 1u);
    EXPECT_EQ(counter.Next(), 1u);
    EXPECT_EQ(counter.Next(), 2u);
}

struct FamilyCase {
    const char* name;
    LoopbackGameServer::Family family;
    const char* address;
    const char* clientLine;
    friend void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }
};

class SocketFamily : public SocketTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(SocketFamily, TheFirstAddressPicksTheClientFamily) {
    // The capture is set up before connecting, since the lines checked below are logged during the
    // attempt.
    testsupport::EngineLogCapture log;
    LoopbackGameServer server({GetParam().family});
    ASSERT_TRUE(ConnectTo(server.host(), server.port()));
    std::vector<std::string> lines;
    for (const auto& message : log.messages()) lines.push_back(message.condition);
    // Whole lines are compared, so a changed prefix or extra text in a log message fails the test.
    const auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has(std::string("[SockentConnection] IPAddress: ") + GetParam().address));
    EXPECT_TRUE(has(GetParam().clientLine));
    // This line carries the host as it was passed to Connect, while the IPAddress line above
    // carries the numeric address that was chosen.
    EXPECT_TRUE(has("[SockentConnection] GameConnect: " + server.host() + ":" + std::to_string(server.port()) +
                    ", GameConnect: connection created"));
    // The reader logs until it ends; the capture must outlive it.
    sc->Disconnect();
    EXPECT_TRUE(Settle());
}

// Each row ties a family to the text form of its loopback address and to the line the client logs
// for it, so picking the wrong family fails on both.
INSTANTIATE_TEST_SUITE_P(Families, SocketFamily,
                         ::testing::Values(FamilyCase{"IPv4", LoopbackGameServer::Family::IPv4, "127.0.0.1",
                                                      "[SockentConnection] Connect InterNetwork"},
                                           FamilyCase{"IPv6", LoopbackGameServer::Family::IPv6, "::1",
                                                      "[SockentConnection] Connect InterNetworkV6"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nettest
