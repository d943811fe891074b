/*
 * Checks what a SocketConnection hands its delegates for the bytes a loopback server writes. The
 * tests encode ResponseFrame values into a byte stream, have the server write it whole or in
 * chunks, and tick the world until the fixture's record meets a condition. Then they compare that
 * record with what was sent. The record grows while frames are ticked, so a check needs a wait
 * before it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "net/WireFormat.h"
#include "tests/net/SocketTestFixture.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/LoopbackGameServer.h"

namespace nettest {
namespace {

using testsupport::EncodeResponse;
using testsupport::EncodeResponseHeader;
using testsupport::LoopbackGameServer;
using testsupport::ResponseFrame;

void expectDelivered(const std::vector<ResponseFrame>& sent, const std::vector<Seen>& got) {
    // Fatal, because the loop indexes got by the positions of sent and a shorter got would be read
    // past its end.
    ASSERT_EQ(got.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].messageID, sent[i].type);
        EXPECT_EQ(got[i].sequenceIDf, sent[i].sequenceIDf);
        EXPECT_EQ(got[i].sequenceIDb, sent[i].sequenceIDb);
        EXPECT_EQ(got[i].payload, sent[i].payload);
    }
}

struct DeliveryCase {
    const char* name;
    std::vector<ResponseFrame> frames;
    std::size_t bytesPerWrite;  // 0: everything in one write
    // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const DeliveryCase& c, std::ostream* os) { *os << c.name; }
};

class SocketDelivery : public SocketTest, public ::testing::WithParamInterface<DeliveryCase> {
protected:
    LoopbackGameServer server;
};

TEST_P(SocketDelivery, EveryFrameReachesTheDelegateWhole) {
    ASSERT_TRUE(ConnectTo(server.host(), server.port()));
    std::string stream;
    for (const ResponseFrame& frame : GetParam().frames) stream += EncodeResponse(frame);
    server.Send(stream, GetParam().bytesPerWrite);

    // Waiting for at least the expected number lets a surplus message end the wait too; the size
    // check in expectDelivered then reports it.
    ASSERT_TRUE(TickUntil([&] { return Messages().size() >= GetParam().frames.size(); }));
    expectDelivered(GetParam().frames, Messages());
    EXPECT_EQ(Count(NSEventType::Error), 0u);
}

// The first case uses fields whose bytes all differ, such as 0x06050403, so a swapped byte order
// changes the value, and an explicit length of 4 keeps the zero byte inside the payload. The split
// payload has 100,001 bytes, so at 7,000 per write it needs at least 15 writes. The empty payload
// must still raise a message and leave the next frame readable.
INSTANTIATE_TEST_SUITE_P(
    Streams, SocketDelivery,
    ::testing::Values(
        DeliveryCase{"OneBytePerWrite", {{0x0201, 0x06050403, 0x0a090807, std::string("hi\0\xff", 4)}, {5, 6, 7, "z"}}, 1},
        DeliveryCase{"PayloadSplitAcrossWrites", {{11, 12, 13, std::string(100'000, '\x42') + "!"}}, 7'000},
        DeliveryCase{"TwoFramesInOneWrite", {{1, 2, 3, "first"}, {4, 5, 6, "second"}}, 0},
        DeliveryCase{"EmptyPayloadThenAnother", {{8, 1, 2, ""}, {9, 3, 4, "after"}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class SocketReceiveTest : public SocketTest {
protected:
    LoopbackGameServer server;
};

// Sequence numbers are the scripts' business: they arrive exactly as sent, in stream order.
TEST_F(SocketReceiveTest, FramesArriveInOrderWithTheirSequenceFieldsUntouched) {
    ASSERT_TRUE(ConnectTo(server.host(), server.port()));
    std::vector<ResponseFrame> frames;
    std::string stream;
    for (std::uint32_t i = 0; i < 300; ++i) {
        // For i = 5 this gives type 5, sequenceIDf 0xfffffffa and sequenceIDb 15 % 11 = 4, so one
        // field counts down while the other jumps about.
        frames.push_back({static_cast<std::uint16_t>(i % 7), 0xffffffffu - i, i * 3 % 11, std::to_string(i)});
        stream += EncodeResponse(frames.back());
    }
    // The cut is made by byte count and ignores frame boundaries, so a frame may be spread over
    // both sends.
    server.Send(stream.substr(0, stream.size() / 2));
    server.Send(stream.substr(stream.size() / 2));

    ASSERT_TRUE(TickUntil([&] { return Messages().size() >= frames.size(); }));
    expectDelivered(frames, Messages());
    EXPECT_GE(sc->LastReceiveTime(), 0.0f);
}

// A delegate that throws is logged, and the events after it in the same drain still arrive.
TEST_F(SocketReceiveTest, FailingDelegateIsLoggedAndTheDrainGoesOn) {
    testsupport::EngineLogCapture log;
    // This replaces the fixture's recorder, so Connected never enters the record. ConnectTo would
    // wait for it in vain, which is why Connect is called directly below.
    sc->OnSocketConnected = [](SocketConnection*) { throw std::runtime_error("handler failed"); };
    server.Send(EncodeResponse({1, 2, 3, "after"}));
    sc->Connect(server.host(), server.port());
    ASSERT_TRUE(server.WaitForClients(1));
    // No frame is ticked during the pause, which gives the message time to queue up behind the
    // connected event for the same drain.
    std::this_thread::sleep_for(20ms);

    ASSERT_TRUE(TickUntil([&] { return Messages().size() == 1; }));
    EXPECT_EQ(Messages()[0].payload, "after");
    bool logged = false;
    for (const auto& message : log.messages()) logged = logged || message.condition.find("handler failed") != std::string::npos;
    EXPECT_TRUE(logged);
    sc->Disconnect();
    EXPECT_TRUE(Settle());
}

TEST_F(SocketReceiveTest, OversizedFrameIsAnErrorThatClosesTheConnection) {
    ASSERT_TRUE(ConnectTo(server.host(), server.port()));
    const ResponseFrame before{1, 2, 3, "before"};
    // The second frame is a header alone, one byte over the limit, so the error has to come from
    // the announced length without any payload arriving.
    server.Send(EncodeResponse(before) + EncodeResponseHeader(WireFormat::kMaxInboundPayload + 1, 4, 5, 6));

    ASSERT_TRUE(WaitFor(NSEventType::Disconnected));
    EXPECT_EQ(Types(), (std::vector{NSEventType::Connected, NSEventType::Message, NSEventType::Error,
                                    NSEventType::Disconnected}));
    // Index 2 is the Error entry in the order checked above; its text must name the announced
    // length, 16,777,216 + 1.
    EXPECT_NE(seen[2].text.find("16777217"), std::string::npos) << seen[2].text;
    EXPECT_FALSE(sc->IsSocketConnected());
    EXPECT_TRUE(server.WaitForClientGone());
}

}  // namespace
}  // namespace nettest
