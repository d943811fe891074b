/*
 * Encodes small pixel views and reads the files back through ImageDecoder, so these tests depend
 * on both classes. PNG must return the exact bytes, while JPEG is held to a tolerance. A view that
 * cannot be encoded must give an empty file and a reason, from both encoders alike.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/images/ImageDecoder.h"
#include "engine/images/ImageEncoder.h"

namespace {

using engine::ImageDecoder;
using engine::ImageEncoder;
using engine::ImageView;
using Bytes = std::vector<std::uint8_t>;

// 2 x 2, RGBA: red and half-transparent green on top, blue and white below.
const Bytes kRgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 255, 255, 255, 255};

TEST(ImageEncoder, PngRoundTripsEveryByteInBothLayouts) {
    const Bytes png = ImageEncoder::EncodePng({2, 2, 4, kRgba});
    const auto rgba = ImageDecoder::Decode(png, 4);
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->width, 2);
    EXPECT_EQ(rgba->height, 2);
    EXPECT_EQ(rgba->pixels, kRgba);

    // Twelve different values make any swapped channel, pixel or row show. A row is 6 bytes, not a
    // multiple of four, so an assumed row padding would show too.
    const Bytes rgb = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const auto decoded = ImageDecoder::Decode(ImageEncoder::EncodePng({2, 2, 3, rgb}), 3);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, rgb);
}

// JPEG drops the alpha and is lossy: the colours come back close, and a higher quality
// gives a larger file.
TEST(ImageEncoder, JpegKeepsSizeAndCloseColoursAndHonoursQuality) {
    Bytes pixels;
    // The alpha of 7 is there to be lost: the decoded file must read 255 in its place.
    for (int i = 0; i < 32 * 16; ++i) pixels.insert(pixels.end(), {200, 100, 50, 7});
    const ImageView view{32, 16, 4, pixels};
    const Bytes low = ImageEncoder::EncodeJpeg(view, 10);
    const Bytes high = ImageEncoder::EncodeJpeg(view, 100);
    // Without this check an encoder that failed at low quality would pass the size comparison,
    // since an empty file is smaller than any other.
    ASSERT_FALSE(low.empty());
    EXPECT_LT(low.size(), high.size());
    const auto decoded = ImageDecoder::Decode(high, 4);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 32);
    EXPECT_EQ(decoded->height, 16);
    for (size_t i = 0; i < decoded->pixels.size(); i += 4) {
        EXPECT_LE(std::abs(decoded->pixels[i] - 200), 3);
        EXPECT_LE(std::abs(decoded->pixels[i + 1] - 100), 3);
        EXPECT_LE(std::abs(decoded->pixels[i + 2] - 50), 3);
        EXPECT_EQ(decoded->pixels[i + 3], 255);
    }
}

// One view that both encoders must refuse, with a fragment of the message they must share.
struct BadView {
    const char* name;
    ImageView view;
    const char* reason;
    friend void PrintTo(const BadView& b, std::ostream* os) { *os << b.name; }
};

class ImageEncoderRefuses : public ::testing::TestWithParam<BadView> {};

TEST_P(ImageEncoderRefuses, WithNoBytesAndAReason) {
    // Each view goes through both encoders, with a fresh string each time so that a reason left by
    // the first cannot satisfy the second.
    for (const bool jpeg : {false, true}) {
        std::string why;
        const Bytes file = jpeg ? ImageEncoder::EncodeJpeg(GetParam().view, 75, &why)
                                : ImageEncoder::EncodePng(GetParam().view, &why);
        EXPECT_TRUE(file.empty());
        EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
    }
}

// Sixteen bytes fill a 2 x 2 RGBA picture exactly, so the cases that borrow them differ from a
// valid view in their numbers alone.
const Bytes kFour(4 * 4, 9);
// ShortPixels claims 3 x 2 x 4 = 24 bytes and holds 16. NegativeWidth must be reported as empty,
// before its size is compared with the pixels. The names become part of the test names, so they
// may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, ImageEncoderRefuses,
                         ::testing::Values(BadView{"Empty", {0, 0, 4, {}}, "empty"},
                                           BadView{"NegativeWidth", {-2, 2, 4, kFour}, "empty"},
                                           BadView{"TwoChannels", {2, 2, 2, kFour}, "only RGB and RGBA"},
                                           BadView{"ShortPixels", {3, 2, 4, kFour}, "do not fill"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
