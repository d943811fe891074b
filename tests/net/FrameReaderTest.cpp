/*
 * Pushes encoded response frames through a FrameReader and compares the messages it hands to a
 * callback with the frames that went in. Bytes reach the reader by two routes: Feed takes a span
 * of stream bytes cut at any point, while PayloadRemainder and Commit let the caller write payload
 * bytes straight into the reader's buffer once Feed has taken the header. The size-limit cases
 * feed just the four size bytes and look at the status. Between frames the reader is expected to
 * be back in the Size state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "net/FrameReader.h"
#include "net/WireFormat.h"
#include "tests/support/LoopbackGameServer.h"

namespace {

using testsupport::EncodeResponse;
using testsupport::EncodeResponseHeader;
using testsupport::ResponseFrame;

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

struct Collected {
    std::vector<NSMessage> messages;
    // The callback holds a pointer to this object, so a Collected must stay in place for as long
    // as its sink is in use.
    FrameReader::OnMessage sink() {
        return [this](NSMessage&& message) { messages.push_back(std::move(message)); };
    }
};

// Frames whose header fields and payloads differ in every byte, with an empty payload between
// two others and one larger than the connection's receive chunk.
std::vector<ResponseFrame> sampleFrames() {
    // The explicit length 4 keeps the zero byte inside the first payload; built from the bare
    // literal, the string would end after "ab".
    return {
        {0x0102, 0x03040506, 0x0708090a, std::string("ab\0\xff", 4)},
        {0xffff, 0, 0xffffffff, ""},
        {7, 0xfffffffe, 1, std::string(50'000, '\x5a') + "end"},
        {0, 1, 2, "x"},
    };
}

void expectSame(const std::vector<ResponseFrame>& sent, const std::vector<NSMessage>& got) {
    // A wrong count has to stop the helper here, because the loop indexes got by positions in
    // sent.
    ASSERT_EQ(got.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].Type, sent[i].type);
        EXPECT_EQ(got[i].SequenceIDf, sent[i].sequenceIDf);
        EXPECT_EQ(got[i].SequenceIDb, sent[i].sequenceIDb);
        EXPECT_EQ(got[i].Size, sent[i].payload.size());
        EXPECT_EQ(std::string(got[i].Data.begin(), got[i].Data.end()), sent[i].payload);
    }
}

// However the stream is cut, the same frames come out in the same order.
class FrameReaderPieces : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FrameReaderPieces, ReassemblesEveryFrame) {
    const std::vector<ResponseFrame> frames = sampleFrames();
    std::string stream;
    for (const ResponseFrame& frame : frames) stream += EncodeResponse(frame);
    const std::vector<std::uint8_t> bytes = bytesOf(stream);

    FrameReader reader;
    Collected collected;
    // A parameter of 0 is replaced by the whole length, since a step of 0 would never move the
    // loop forward.
    const std::size_t piece = GetParam() == 0 ? bytes.size() : GetParam();
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        // The last piece may be shorter. The four frames take 56 header bytes and 50,008 payload
        // bytes, 50,064 in all, so pieces of 4096 end with one of 912.
        const std::size_t count = std::min(piece, bytes.size() - at);
        ASSERT_EQ(reader.Feed(std::span(bytes).subspan(at, count), collected.sink()), FrameReader::Status::Ok);
    }
    expectSame(frames, collected.messages);
    EXPECT_EQ(reader.state(), NSMessageState::Size);
}

// 1: one byte per read; 13/14/15: cuts just inside, at and just past a header; 0: all at once.
INSTANTIATE_TEST_SUITE_P(PieceSizes, FrameReaderPieces, ::testing::Values(1, 2, 3, 13, 14, 15, 4096, 0));

TEST(FrameReader, EmptyPayloadIsRaisedWithoutWaitingForMoreBytes) {
    const std::vector<std::uint8_t> bytes = bytesOf(EncodeResponse({9, 10, 11, ""}));
    FrameReader reader;
    Collected collected;
    // Just a header goes in, so a reader that completed frames on the arrival of payload bytes
    // would raise nothing here.
    reader.Feed(bytes, collected.sink());
    ASSERT_EQ(collected.messages.size(), 1u);
    EXPECT_TRUE(collected.messages[0].Data.empty());
    EXPECT_EQ(reader.state(), NSMessageState::Size);
}

TEST(FrameReader, PayloadReadStraightIntoPlaceCompletesTheFrame) {
    const std::string payload(30'000, '\x11');
    // The size comes first in this call, followed by type and the two sequence numbers, which
    // reappear as 3, 4, 5 in the final comparison.
    const std::vector<std::uint8_t> header = bytesOf(EncodeResponseHeader(payload.size(), 3, 4, 5));
    FrameReader reader;
    Collected collected;
    reader.Feed(header, collected.sink());
    ASSERT_EQ(reader.PayloadRemainder().size(), payload.size());

    std::memcpy(reader.PayloadRemainder().data(), payload.data(), 10'000);
    reader.Commit(10'000, collected.sink());
    EXPECT_TRUE(collected.messages.empty());
    // PayloadRemainder is asked for again because Commit moved its start: it now begins at payload
    // byte 10,000 and has 20,000 bytes left.
    std::memcpy(reader.PayloadRemainder().data(), payload.data() + 10'000, 20'000);
    reader.Commit(20'000, collected.sink());

    expectSame({{3, 4, 5, payload}}, collected.messages);
    EXPECT_TRUE(reader.PayloadRemainder().empty());
}

struct SizeCase {
    const char* name;
    std::uint32_t size;
    FrameReader::Status status;
    // GoogleTest finds this overload by argument lookup and prints the case name in place of the
    // raw bytes of the struct.
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class FrameReaderSizeLimit : public ::testing::TestWithParam<SizeCase> {};

// The size field alone decides, before any payload buffer exists.
TEST_P(FrameReaderSizeLimit, DecidesOnTheSizeField) {
    std::vector<std::uint8_t> size(4);
    WireFormat::PutU32(size.data(), GetParam().size);
    FrameReader reader;
    Collected collected;
    EXPECT_EQ(reader.Feed(size, collected.sink()), GetParam().status);
    // The announced size stays readable after a refusal too, so a caller can report the value that
    // was turned down.
    EXPECT_EQ(reader.announcedSize(), GetParam().size);
    EXPECT_TRUE(reader.PayloadRemainder().empty());
}

// The limit itself is still accepted and one more is refused, which fixes the comparison as
// "greater than".
INSTANTIATE_TEST_SUITE_P(
    Sizes, FrameReaderSizeLimit,
    ::testing::Values(SizeCase{"AtTheLimit", WireFormat::kMaxInboundPayload, FrameReader::Status::Ok},
                      SizeCase{"OneOver", WireFormat::kMaxInboundPayload + 1, FrameReader::Status::TooLarge},
                      SizeCase{"Largest", 0xffffffffu, FrameReader::Status::TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
