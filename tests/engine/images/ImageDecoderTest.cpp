/*
 * Feeds the decoder PNG and JPEG bytes built in memory and checks sizes, pixels and refusals. Good
 * files must come back with the asked number of channels. Bad ones are made by cutting, padding or
 * splicing a valid file, so that each fails for one known cause. A refusal gives a result that
 * tests false and puts a message in the optional string, of which the tests look for a fragment
 * only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/images/ImageDecoder.h"
#include "tests/support/EncodedImages.h"

namespace {

using engine::ImageDecoder;
using Bytes = std::vector<std::uint8_t>;

// 3 x 2 pixels, RGBA: red, green, blue / white, black, half-transparent grey.
const Bytes kRgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 128};

// The input length must be a multiple of four, since each step copies three bytes and skips one.
// The 24 bytes of kRgba become 18.
Bytes dropAlpha(const Bytes& rgba) {
    Bytes rgb;
    for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), rgba.begin() + i, rgba.begin() + i + 3);
    return rgb;
}

TEST(ImageDecoder, PngKeepsEveryPixelInEitherLayout) {
    const Bytes file = testsupport::EncodePng(3, 2, 4, kRgba);
    const auto rgba = ImageDecoder::Decode(file, 4);
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->width, 3);
    EXPECT_EQ(rgba->height, 2);
    EXPECT_EQ(rgba->pixels, kRgba);
    const auto rgb = ImageDecoder::Decode(testsupport::EncodePng(3, 2, 3, dropAlpha(kRgba)), 3);
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->pixels, dropAlpha(kRgba));
}

TEST(ImageDecoder, JpegGivesItsSizeAndCloseColours) {
    Bytes pixels;
    // One flat colour keeps the loss from JPEG compression small, so a tight tolerance can be used
    // below. The encoder is given three bytes per pixel, 384 in all.
    for (int i = 0; i < 16 * 8; ++i) pixels.insert(pixels.end(), {250, 140, 20});
    const auto decoded = ImageDecoder::Decode(testsupport::EncodeJpeg(16, 8, pixels), 4);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 16);
    EXPECT_EQ(decoded->height, 8);
    // This must stop the test on failure, because the loop reads up to i + 3 without a check of
    // its own.
    ASSERT_EQ(decoded->pixels.size(), 16u * 8 * 4);
    for (size_t i = 0; i < decoded->pixels.size(); i += 4) {
        // The bytes are promoted to int before the subtraction, so a value under 250 gives a
        // negative difference and does not wrap.
        EXPECT_LE(std::abs(decoded->pixels[i] - 250), 4);
        EXPECT_LE(std::abs(decoded->pixels[i + 1] - 140), 4);
        EXPECT_LE(std::abs(decoded->pixels[i + 2] - 20), 4);
        // The file holds no alpha, so asking for four channels must fill it in as opaque.
        EXPECT_EQ(decoded->pixels[i + 3], 255);
    }
}

TEST(ImageDecoder, AFileOverTheByteCapIsRefusedBeforeItIsRead) {
    Bytes file = testsupport::EncodePng(3, 2, 4, kRgba);
    // The zeros go after a complete PNG, so its size is the only thing wrong with it. The cap is
    // inclusive: one byte over is refused, while exactly kMaxInputBytes decodes in spite of the
    // padding.
    file.resize(ImageDecoder::kMaxInputBytes + 1, 0);
    std::string whyNot;
    EXPECT_FALSE(ImageDecoder::Decode(file, 4, &whyNot));
    EXPECT_NE(whyNot.find("file is too large"), std::string::npos) << whyNot;
    file.resize(ImageDecoder::kMaxInputBytes);
    EXPECT_TRUE(ImageDecoder::Decode(file, 4));
}

// One refused input. The reason is a fragment that the message must contain, and PrintTo makes
// GoogleTest show the name where it would otherwise dump the bytes.
struct Refused {
    const char* name;
    Bytes bytes;
    const char* reason;
    friend void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }
};

class ImageDecoderRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(ImageDecoderRefuses, WithAReason) {
    std::string whyNot;
    EXPECT_FALSE(ImageDecoder::Decode(GetParam().bytes, 4, &whyNot));
    EXPECT_NE(whyNot.find(GetParam().reason), std::string::npos) << whyNot;
}

// Works on its own copy of the file. A keep beyond the file's size would pad with zeros, not cut.
Bytes truncated(Bytes file, size_t keep) {
    file.resize(keep);
    return file;
}

// The drop must not exceed the file's size, or the unsigned subtraction wraps to a huge length.
Bytes cutEnd(Bytes file, size_t drop) { return truncated(file, file.size() - drop); }

Bytes solidRgb(int width, int height) { return Bytes(static_cast<size_t>(width) * height * 3, 90); }

// A JPEG whose header reads whole but which names its frame again after the scan: the error
// comes while the pixels are read.
Bytes secondFrameAfterTheScan(Bytes file) {
    // FF C0 is the baseline frame marker, and the file must contain it, since the search result is
    // used unchecked. The two bytes after it hold a big-endian length that counts itself but not
    // the marker, hence the + 2: 00 11 means 17, so 19 bytes are copied. The copy is taken before
    // the insert, which may invalidate the iterator. It goes in ahead of the last two bytes, the
    // end-of-image marker.
    const Bytes sof = {0xFF, 0xC0};
    const auto at = std::search(file.begin(), file.end(), sof.begin(), sof.end());
    const size_t length = (static_cast<size_t>(at[2]) << 8 | at[3]) + 2;
    const Bytes frame(at, at + static_cast<std::ptrdiff_t>(length));
    file.insert(file.end() - 2, frame.begin(), frame.end());
    return file;
}

// Keeping 40 bytes of the PNG leaves its 8-byte signature, the 25-byte header chunk and 7 bytes of
// what follows. The closing chunk of a PNG takes 12 bytes, so dropping 16 also takes 4 from the
// chunk before it. The oversized images are one pixel past kMaxSide on one side and one pixel on
// the other, which keeps them small in bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageDecoderRefuses,
    ::testing::Values(Refused{"Empty", {}, "neither"}, Refused{"Text", {'G', 'I', 'F', '8', '9', 'a'}, "neither"},
                      Refused{"TruncatedPng", truncated(testsupport::EncodePng(3, 2, 4, kRgba), 40), "PNG"},
                      // The header reads whole; the pixel data ends early.
                      Refused{"PngCutInsideItsPixelData", cutEnd(testsupport::EncodePng(3, 2, 4, kRgba), 16), "PNG"},
                      Refused{"TruncatedJpegHeader", truncated(testsupport::EncodeJpeg(16, 8, solidRgb(16, 8)), 20), "JPEG"},
                      Refused{"JpegWithASecondFrameAfterItsScan", secondFrameAfterTheScan(testsupport::EncodeJpeg(16, 8, solidRgb(16, 8))),
                              "JPEG"},
                      Refused{"PngWiderThanTheCap", testsupport::EncodePng(ImageDecoder::kMaxSide + 1, 1, 3, solidRgb(ImageDecoder::kMaxSide + 1, 1)),
                              "too large"},
                      Refused{"JpegTallerThanTheCap", testsupport::EncodeJpeg(1, ImageDecoder::kMaxSide + 1, solidRgb(1, ImageDecoder::kMaxSide + 1)),
                              "too large"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
