#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/net/SocketTestFixture.h"
#include "tests/support/LoopbackGameServer.h"

namespace nettest {
namespace {

using testsupport::EncodeResponse;
using testsupport::LoopbackGameServer;
using testsupport::RequestFrame;

class SocketSendTest : public SocketTest {
protected:
    void Send(const RequestFrame& frame) { sc->Send(frame.type, frame.sequence, Bytes(frame.payload)); }

    LoopbackGameServer server{{LoopbackGameServer::Family::IPv4, true}};
};

TEST_F(SocketSendTest, FramesSentBeforeConnectingAreDroppedSilently) {
    Send({1, 1, "too early"});
    Frames(2);
    ASSERT_TRUE(ConnectTo(server.host(), server.port()));
    const RequestFrame frame{2, 2, "on time"};
    Send(frame);
    EXPECT_EQ(server.WaitForFrames(1), std::vector{frame});
    EXPECT_EQ(Types(), std::vector{NSEventType::Connected});
}

TEST_F(SocketSendTest, FramesAreWrittenInOrderAndAnswersComeBack) {
    ASSERT_TRUE(ConnectTo(server.host(), server.port()));
    const std::vector<RequestFrame> frames = {
        {10, sc->NextSequence(), std::string("a\0b", 3)},
        {11, sc->NextSequence(), ""},
        {12, sc->NextSequence(), std::string(70'000, '\x7f')},
    };
    for (const RequestFrame& frame : frames) Send(frame);

    EXPECT_EQ(server.WaitForFrames(frames.size()), frames);
    ASSERT_TRUE(TickUntil([&] { return Messages().size() >= frames.size(); }));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Messages()[i].messageID, frames[i].type);
        EXPECT_EQ(Messages()[i].sequenceIDf, frames[i].sequence);
        EXPECT_EQ(Messages()[i].sequenceIDb, i + 1);
        EXPECT_EQ(Messages()[i].payload, frames[i].payload);
    }
    EXPECT_GE(sc->LastSendTime(), 0.0f);
}

// Messages still on their way to the scripts belong to the connection the script closed.
TEST_F(SocketSendTest, MessagesQueuedBeforeADisconnectAreNotDelivered) {
    ASSERT_TRUE(ConnectTo(server.host(), server.port()));
    std::string stream;
    for (std::uint32_t i = 0; i < 3; ++i) stream += EncodeResponse({1, i, i, "queued"});
    server.Send(stream);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (sc->LastReceiveTime() < 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    ASSERT_GE(sc->LastReceiveTime(), 0.0f);
    std::this_thread::sleep_for(20ms);

    sc->Disconnect();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Messages().empty());
}

class SocketSendTimeOut : public SocketTest {
protected:
    // A small receive window, so a server that stops reading stops the client's writes soon.
    LoopbackGameServer server{{LoopbackGameServer::Family::IPv4, false, 4096}};
    const RequestFrame large{5, 50, std::string(4 * 1024 * 1024, '\x33') + "end"};
    const RequestFrame after{6, 51, "after"};

    void FillUntilTimedOut() {
        ASSERT_TRUE(ConnectTo(server.host(), server.port()));
        server.StopReading();
        sc->SetSendTimeout(200);
        sc->Send(large.type, large.sequence, Bytes(large.payload));
        sc->Send(after.type, after.sequence, Bytes(after.payload));
        ASSERT_TRUE(WaitFor(NSEventType::SendTimedout));
        server.ResumeReading();
    }
};

// Once paused nothing more is written: the time-out is raised once, and resuming writes the
// rest of the frame, so the server gets each frame exactly once.
TEST_F(SocketSendTimeOut, ResumeSendFinishesTheFrameWithoutRepeatingIt) {
    FillUntilTimedOut();
    Frames(5);
    EXPECT_TRUE(server.WaitForFrames(1, 50ms).empty());

    sc->ResumeSend();
    EXPECT_EQ(server.WaitForFrames(2), (std::vector{large, after}));
    Frames(3);
    EXPECT_EQ(Count(NSEventType::SendTimedout), 1u);
    EXPECT_EQ(server.bytesReceived(), large.payload.size() + after.payload.size() + 20);
}

// The large frame is partly on the stream when the write times out: cancelling cannot take
// those bytes back, so it is finished and the frame behind it follows intact.
TEST_F(SocketSendTimeOut, CancelLeavesTheStreamWellFramed) {
    FillUntilTimedOut();
    sc->CancelCurrentSend();
    EXPECT_EQ(server.WaitForFrames(2), (std::vector{large, after}));
    EXPECT_EQ(server.bytesReceived(), large.payload.size() + after.payload.size() + 20);
}

}  // namespace
}  // namespace nettest
