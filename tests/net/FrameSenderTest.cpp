/*
 * Queues request frames in a FrameSender and pumps them into a scripted stream that can accept
 * part of a frame, time out, fail or throw. One Pump deals with at most one frame and returns
 * Sent, Idle, Paused or Failed, while trouble is also raised as an event. After a time-out the
 * sender stays paused until Resume or CancelHead is called, and it remembers how much of the head
 * frame was already written. The tests compare the exact bytes on the stream, so a repeated, lost
 * or reordered byte shows up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/FrameSender.h"
#include "tests/support/LoopbackGameServer.h"

namespace {

using testsupport::EncodeRequest;
using testsupport::RequestFrame;

// A stream that takes what each turn allows: some bytes and then a time-out, a failure of
// another kind, or (once its turns are used up) everything.
class ScriptedWriter : public FrameWriter {
public:
    // The defaults describe a turn that takes nothing and times out; when throws is set, the other
    // two fields are not used.
    struct Turn {
        std::size_t accept = 0;
        WriteStatus status = WriteStatus::TimedOut;
        bool throws = false;
    };

    WriteResult Write(std::span<const std::uint8_t> bytes) override {
        ++calls;
        if (turns.empty()) {
            written.append(bytes.begin(), bytes.end());
            return {bytes.size(), WriteStatus::Done, ""};
        }
        // The turn is copied before pop_front, as a reference to the front element would dangle
        // afterwards.
        const Turn turn = turns.front();
        turns.pop_front();
        // The turn is already off the queue and nothing has been appended, so the next Write goes
        // on with the following turn and the stream is unchanged.
        if (turn.throws) throw std::runtime_error("assembly failed");
        const std::size_t count = std::min(turn.accept, bytes.size());
        written.append(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
        // Taking all the bytes counts as Done whatever the turn says. A turn of 300 against the
        // 1,014 bytes of the big frame reports 300 and TimedOut; a turn of 2,000 would report
        // 1,014 and Done.
        return {count, count == bytes.size() ? WriteStatus::Done : turn.status, "the write timed out"};
    }

    std::deque<Turn> turns;
    std::string written;
    int calls = 0;
};

class FrameSenderTest : public ::testing::Test {
protected:
    void Enqueue(const RequestFrame& frame) {
        sender.Enqueue(NSSendData(frame.type, frame.sequence, {frame.payload.begin(), frame.payload.end()}));
    }
    FrameSender::Step Pump() { return sender.Pump(writer, raise); }
    std::vector<NSEventType> Types() const {
        std::vector<NSEventType> types;
        for (const NSEvent& event : events) types.push_back(event.Type);
        return types;
    }

    FrameSender sender;
    ScriptedWriter writer;
    std::vector<NSEvent> events;
    // Events are stored as they are raised, so a test can check their number and order after
    // several pumps.
    FrameSender::Raise raise = [this](NSEvent event) { events.push_back(std::move(event)); };

    // On the wire this is a ten-byte header and 1,004 payload bytes, 1,014 in all. The distinct
    // "tail" makes a cut or shifted end visible.
    const RequestFrame big{1, 100, std::string(1000, 'a') + "tail"};
    const RequestFrame small{2, 101, "next"};
};

TEST_F(FrameSenderTest, FramesAreWrittenInQueueOrderAsHeaderAndPayload) {
    const RequestFrame empty{3, 7, ""};
    // With the ten-byte header this frame needs 30,010 bytes, the capacity expected at the end.
    // The big frame queued behind it needs less, which shows that a smaller frame leaves the
    // buffer as it is.
    const RequestFrame large{4, 8, std::string(30'000, '\x01')};
    for (const RequestFrame& frame : {small, empty, large, big}) Enqueue(frame);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Pump(), FrameSender::Step::Sent);
    EXPECT_EQ(Pump(), FrameSender::Step::Idle);
    EXPECT_EQ(writer.written, EncodeRequest(small) + EncodeRequest(empty) + EncodeRequest(large) + EncodeRequest(big));
    // Grown once to the largest frame, never shrunk.
    EXPECT_EQ(sender.bufferCapacity(), 30'010u);
    EXPECT_TRUE(events.empty());
}

TEST_F(FrameSenderTest, ResumedFrameGoesOnFromWhereItStopped) {
    Enqueue(big);
    Enqueue(small);
    writer.turns = {{300, WriteStatus::TimedOut}};

    EXPECT_EQ(Pump(), FrameSender::Step::Paused);
    EXPECT_EQ(Types(), std::vector{NSEventType::SendTimedout});
    EXPECT_TRUE(sender.paused());
    // While paused, Pump answers Idle without touching the writer even though two frames are
    // waiting; the call count staying at 1 proves it.
    EXPECT_EQ(Pump(), FrameSender::Step::Idle);
    EXPECT_EQ(writer.calls, 1);

    sender.Resume();
    // This pump writes the 714 bytes left of the first frame; the one after it sends the small
    // frame.
    EXPECT_EQ(Pump(), FrameSender::Step::Sent);
    EXPECT_EQ(Pump(), FrameSender::Step::Sent);
    EXPECT_EQ(writer.written, EncodeRequest(big) + EncodeRequest(small));
    // Resuming and finishing the frame raises nothing further, so the time-out remains the sole
    // event.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(FrameSenderTest, ConnectionFailureCountsAsATimeOut) {
    Enqueue(big);
    writer.turns = {{10, WriteStatus::Failed}};
    EXPECT_EQ(Pump(), FrameSender::Step::Paused);
    EXPECT_EQ(Types(), std::vector{NSEventType::SendTimedout});
}

struct CancelCase {
    const char* name;
    std::size_t writtenBeforeTimeOut;
    bool headReachesTheWire;
    friend void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class FrameSenderCancel : public FrameSenderTest, public ::testing::WithParamInterface<CancelCase> {};

// A frame none of whose bytes left is dropped; one partly on the stream is finished, since the
// server could not make sense of the bytes that follow otherwise.
TEST_P(FrameSenderCancel, DropsTheHeadOnlyWhileNoneOfItWasWritten) {
    Enqueue(big);
    Enqueue(small);
    // The script cuts the head after 0, 10 or 600 bytes: before it starts, right at the end of its
    // header, or 590 bytes into its payload. Even a bare header obliges the sender to finish,
    // because the receiver is by then counting on the payload it announced.
    writer.turns = {{GetParam().writtenBeforeTimeOut, WriteStatus::TimedOut}};
    ASSERT_EQ(Pump(), FrameSender::Step::Paused);

    sender.CancelHead();
    // Cancelling lifts the pause in both outcomes, so no Resume is needed before the next Pump.
    EXPECT_FALSE(sender.paused());
    while (Pump() == FrameSender::Step::Sent) {
    }
    const std::string expected = (GetParam().headReachesTheWire ? EncodeRequest(big) : "") + EncodeRequest(small);
    EXPECT_EQ(writer.written, expected);
}

INSTANTIATE_TEST_SUITE_P(Cancel, FrameSenderCancel,
                         ::testing::Values(CancelCase{"NothingWritten", 0, false},
                                           CancelCase{"HeaderWritten", 10, true},
                                           CancelCase{"PartOfPayloadWritten", 600, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameSenderTest, OtherFailureRaisesErrorAndKeepsTheFrameForTheNextTry) {
    Enqueue(big);
    writer.turns = {{0, WriteStatus::Done, true}};

    EXPECT_EQ(Pump(), FrameSender::Step::Failed);
    ASSERT_EQ(Types(), std::vector{NSEventType::Error});
    EXPECT_EQ(events[0].ErrorText, "assembly failed");
    // Unlike a time-out, this failure does not pause the sender: the next Pump tries the same
    // frame again without a Resume.
    EXPECT_FALSE(sender.paused());

    EXPECT_EQ(Pump(), FrameSender::Step::Sent);
    EXPECT_EQ(writer.written, EncodeRequest(big));
}

TEST_F(FrameSenderTest, NewConnectionDropsTheQueueAndTheFrameInProgress) {
    Enqueue(big);
    Enqueue(small);
    writer.turns = {{300, WriteStatus::TimedOut}};
    ASSERT_EQ(Pump(), FrameSender::Step::Paused);

    sender.Clear();
    sender.Resume();
    EXPECT_FALSE(sender.HasWork());
    const RequestFrame fresh{9, 1, "fresh"};
    Enqueue(fresh);
    EXPECT_EQ(Pump(), FrameSender::Step::Sent);
    // The 300 bytes already on the stream stay there, but the other 714 do not follow. The fresh
    // frame starts with its own header, so the saved write position must be dropped along with the
    // queue.
    EXPECT_EQ(writer.written, EncodeRequest(big).substr(0, 300) + EncodeRequest(fresh));
}

}  // namespace
